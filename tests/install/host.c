/* Imports one rule through an installed module and prints what it got back. */
#include <stdio.h>
#include <telvo/telvo17_css.h>

#ifdef _WIN32
#include <windows.h>
#endif

int main(void) {
    TelvoFilterInfo info;
    void* result = NULL;
    const unsigned char* block;
    TelvoFilterError code;

    info.size = sizeof info;
    GetFilterInfo(&info);
    code = Telvo_Import(NULL, NULL, "h1 { color: red }", &result, NULL, NULL);
    if (code != TELVO_OK) {
        printf("import failed with code %u\n", (unsigned)code);
        return 1;
    }
    block = GlobalLock(result);
    printf("versions %u to %u, %u record\n", (unsigned)info.lowestVersion,
           (unsigned)info.highestVersion, (unsigned)block[12]);
    GlobalUnlock(result);
    GlobalFree(result);
    return 0;
}
