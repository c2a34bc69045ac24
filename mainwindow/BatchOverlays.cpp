// The batch's text and logo steps: the overlay boxes are not part of the window yet.
#include "mainwindow/BatchPipeline.h"

void BatchPipeline::DrawText(fw::Picture &, double, float, float) const {}
void BatchPipeline::DrawLogo(fw::Picture &, double, float, float) const {}
