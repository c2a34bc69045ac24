#pragma once
// How long each stamped picture of a drop waits for its stamp, from the moment the batch hands it
// to ExifTool until both commands are done: the first picture against the ones after it, in a
// stamped JPEG row and a stamped TIFF row of the real batch.
//   build/bin/pipeline_bench --stamp-waits [runs [megapixels [pictures-per-drop]]]
// Each run is a child process of its own, so every first picture meets a tool just started.

// The parent's side: prints every run and the medians. Returns the exit status.
int RunStampWaits(const char *self, int argc, char **argv);
// The child's side ("--stamp-waits-child ..."): one drop, one line of waits on its output.
int StampWaitsChild(int argc, char **argv);
