#include "scalewise/Scalewise.h"

// The window effects are not built yet: these change nothing.
void Scalewise::CurtainOpen(int64_t) {}
void Scalewise::CurtainOff(int64_t) {}
void Scalewise::CenterWindow() {}
void Scalewise::ChangeWidth(int64_t) {}
