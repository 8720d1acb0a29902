/* Imports one rule through an installed module and prints what it got back, read with the
 * installed format header. */
#include <stdio.h>
#include <telvo/telvo17_css.h>
#include <telvo/telvo17_css_format.h>

#ifdef _WIN32
#include <windows.h>
#endif

int main(void) {
    TelvoFilterInfo info;
    void* result = NULL;
    const unsigned char* block;
    const unsigned char* record;
    unsigned long charMask;
    TelvoFilterError code;

    info.size = sizeof info;
    GetFilterInfo(&info);
    code = Telvo_Import(NULL, NULL, "h1 { color: red }", &result, NULL, NULL);
    if (code != TELVO_OK) {
        printf("import failed with code %u\n", (unsigned)code);
        return 1;
    }
    /* result is a memory handle, not a pointer; the bytes may be read through block only until
       GlobalUnlock, which is why the last printf comes before it. */
    block = GlobalLock(result);
    record = block + TELVO_RESULT_HEADER_SIZE;
    /* Joins the low two bytes of the mask, lowest first, so the read depends on neither the
       alignment nor the byte order of the host. */
    charMask = (unsigned long)record[TELVO_REC_CHAR_MASK] |
               (unsigned long)record[TELVO_REC_CHAR_MASK + 1] << 8;
    if ((charMask & TELVO_CHAR_TEXT_COLOR) == 0) {
        printf("the record's colour is not marked as set\n");
        /* The lock is given back before the handle is freed, on this path as at the end. */
        GlobalUnlock(result);
        GlobalFree(result);
        return 1;
    }
    printf("versions %u to %u, %u record\n", (unsigned)info.lowestVersion,
           (unsigned)info.highestVersion, (unsigned)block[TELVO_RESULT_RECORD_COUNT]);
    GlobalUnlock(result);
    GlobalFree(result);
    return 0;
}
