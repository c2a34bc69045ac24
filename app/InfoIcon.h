#pragma once
#include "framework/pictures/Picture.h"

// The information icon shipped with the program; opened on first use and kept.
fw::PictureRef NSInfo_1x();
