// QtWebEngine 6.4 frees with the wrong delete inside its own library, which AddressSanitizer
// would stop the program for. Linked into the test programs that make web views.
extern "C" __attribute__((used, visibility("default"))) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
