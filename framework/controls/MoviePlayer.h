#pragma once
// A movie player's area. Nothing here plays a movie: it is the black area a movie would show in.
#include "framework/controls/Control.h"

namespace fw {

class MoviePlayer : public RectControl {
public:
    MoviePlayer();
};

} // namespace fw
