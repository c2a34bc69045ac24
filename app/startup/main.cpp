#include "app/startup/Startup.h"

int main(int argc, char **argv) { return Main(argc, argv); }
