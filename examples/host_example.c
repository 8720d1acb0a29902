/* A host of the filter, written against the public header alone: it asks what the filter
 * accepts, imports a style sheet, and exports a small host document into memory and into a
 * file. Usage: host_example STYLE.css OUT.css */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "telvo/telvo17_css.h"
#include "telvo/telvo17_css_format.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
/* The C runtime's descriptor is turned into the operating system's own handle, which is what the
   Windows build passes to Telvo_Export. */
#define FILE_HANDLE_OF(f) ((void*)_get_osfhandle(_fileno(f)))
#else
/* Going through intptr_t widens the int descriptor to pointer size before the cast; the pointer
   only carries the number and is not an address. */
#define FILE_HANDLE_OF(f) ((void*)(intptr_t)fileno(f))
#endif

/* Stores the low byte first whatever the machine's byte order, and byte by byte, so the address
   needs no alignment. Higher bits are dropped: 0x1234 becomes 34 12. */
static void put16(unsigned char* at, unsigned value) {
    at[0] = (unsigned char)value;
    at[1] = (unsigned char)(value >> 8);
}

static void put32(unsigned char* at, unsigned long value) {
    put16(at, (unsigned)(value & 0xFFFF));
    put16(at + 2, (unsigned)(value >> 16));
}

/* The casts widen each byte before its shift; without them a top byte of 0x80 or more would be
   shifted into the sign bit of an int. */
static unsigned long get32(const unsigned char* at) {
    return at[0] | (unsigned long)at[1] << 8 | (unsigned long)at[2] << 16 |
           (unsigned long)at[3] << 24;
}

/* One style record: the fixed part and the UTF-16 name. Export reads every field of a
 * paragraph style whatever the masks hold, so a record that is zero-filled otherwise says "no
 * list" and "no colour" where 0 would mean a bullet list and black. */
static size_t putRecord(unsigned char* at, const char* name, unsigned kind, unsigned parent,
                        const char* face, unsigned long color) {
    /* Counts the terminating 0 unit too: "[NORMAL]" has 8 characters, so 9 units and 18 bytes of
       name. */
    size_t units = strlen(name) + 1;
    size_t size = TELVO_REC_FIXED_SIZE + 2 * units;
    size_t i;
    memset(at, 0, size);
    put32(at + TELVO_REC_RECORD_SIZE, (unsigned long)size);
    put16(at + TELVO_REC_STYLE_KIND, kind);
    put16(at + TELVO_REC_PARENT_INDEX, parent);                 /* 1-based */
    /* The size is stored as a negative number of twips, 20 to the point: 12 points give -240,
       stored as 0xFF10. printRecords negates it again for display. */
    put16(at + TELVO_REC_FONT_SIZE, (unsigned)(-240 & 0xFFFF)); /* 12 points */
    /* No terminating 0 is copied; the rest of the field is already 0 from the memset above. */
    memcpy(at + TELVO_REC_FONT_NAME_A, face, strlen(face));     /* at most 32 bytes */
    put32(at + TELVO_REC_TEXT_COLOR, color);
    put32(at + TELVO_REC_BACK_COLOR, TELVO_NO_BACK_COLOR);
    put16(at + TELVO_REC_LIST_KIND, TELVO_LIST_NONE);
    put16(at + TELVO_REC_NAME_LENGTH, (unsigned)(2 * units));
    put32(at + TELVO_REC_CHAR_MASK,
          TELVO_CHAR_FONT_NAME | TELVO_CHAR_FONT_SIZE | TELVO_CHAR_TEXT_COLOR);
    for (i = 0; i < units; ++i) {
        /* The cast to unsigned char keeps a character above 0x7F from being sign-extended into the
           unit's high byte. */
        put16(at + TELVO_REC_NAME + 2 * i, (unsigned char)name[i]);
    }
    return size;
}

/* The table header's fields reach to its byte 34: the first record may not start earlier. */
#define TABLE_HEADER_LENGTH 34

/* A host document: the header, one section, the style table and its records. */
static void* makeDocument(void) {
    /* The document is put together here, with "at" as the running offset, and copied out once its
       size is known. putRecord checks no limit, so the array must be large enough for all the
       records. */
    unsigned char bytes[2048];
    size_t at = TELVO_HOST_HEADER_SIZE, table;
    memset(bytes, 0, sizeof bytes);
    put16(bytes + TELVO_HOST_VERSION, TELVO_HOST_HIGHEST_VERSION);
    put16(bytes + TELVO_HOST_SECTION_COUNT, 1);
    put32(bytes + TELVO_HOST_SECTION_OFFSET, TELVO_HOST_HEADER_SIZE);
    /* A section named "D": the tag, the name's unit and its 0 unit, a data length of 0. */
    put32(bytes + at + TELVO_SECTION_TAG, (unsigned long)TELVO_SECTION_REQUIRED_TAG << 16 | 1);
    put16(bytes + at + TELVO_SECTION_NAME, 'D');
    at += TELVO_SECTION_NAME + 2 * 2;
    put32(bytes + at, 0);
    at += 4;
    table = at;
    put16(bytes + table + TELVO_STYLES_LENGTH_A, TABLE_HEADER_LENGTH);
    put16(bytes + table + TELVO_STYLES_RECORD_COUNT, 3);
    at = table + TELVO_STYLES_HEADER + TABLE_HEADER_LENGTH;
    /* The order of the records matters because parents are given by position: "Body Text" names
       record 1, "[NORMAL]", and "Emphasis" names record 2, "Body Text". */
    at += putRecord(bytes + at, "[NORMAL]", TELVO_KIND_PARAGRAPH, 0, "Times New Roman", 0);
    at += putRecord(bytes + at, "Body Text", TELVO_KIND_PARAGRAPH, 1, "Georgia", 0x202020UL);
    at += putRecord(bytes + at, "Emphasis", TELVO_KIND_CHARACTER, 2, "Georgia", 0x800000UL);
    /* More than TELVO_STYLES_EMPTY_TABLE_SIZE: the table holds styles. */
    put32(bytes + table + TELVO_STYLES_TABLE_SIZE, (unsigned long)(at - table));
    {
        /* The block is exactly as long as the document. It is returned unlocked, and the caller
           must release it with GlobalFree. */
        void* block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, at);
        memcpy(GlobalLock(block), bytes, at);
        GlobalUnlock(block);
        return block;
    }
}

/* Reads a signed 16-bit field by subtracting 0x10000 from the upper half of the range: 0xFF10 is
   65296 and gives -240. */
static int get16s(const unsigned char* at) {
    unsigned value = at[0] | (unsigned)at[1] << 8;
    return value >= 0x8000 ? (int)value - 0x10000 : (int)value;
}

/* Prints the records of an import's result block, one line of fields and one of blocks each. */
static void printRecords(const unsigned char* block) {
    unsigned long count = get32(block + TELVO_RESULT_RECORD_COUNT), i;
    const unsigned char* at = block + TELVO_RESULT_HEADER_SIZE;
    for (i = 0; i < count; ++i) {
        unsigned long size = get32(at + TELVO_REC_RECORD_SIZE);
        /* The mask undoes the sign extension of get16s, so a length of 0x8000 or more stays
           positive. */
        unsigned nameLength = (unsigned)get16s(at + TELVO_REC_NAME_LENGTH) & 0xFFFF, u;
        unsigned long offset = TELVO_REC_FIXED_SIZE + nameLength;
        char face[TELVO_REC_FONT_NAME_A_SIZE + 1];
        printf("  ");
        /* Stops before the closing 0 unit: a length of 18 prints 8 characters. Adding 2 to u,
           rather than subtracting it from the length, keeps a length of 0 from wrapping around.
           Only the low byte of each unit is printed. */
        for (u = 0; u + 2 < nameLength; u += 2) {
            putchar(at[TELVO_REC_NAME + u]);
        }
        /* A name that fills the whole field has no 0 byte of its own, so the copy has room for one
           more. */
        memcpy(face, at + TELVO_REC_FONT_NAME_A, TELVO_REC_FONT_NAME_A_SIZE);
        face[TELVO_REC_FONT_NAME_A_SIZE] = 0;
        printf(
            ": kind %d, size %d twips, weight %d, face '%s', colour %08lx, back %08lx,"
            " charMask %05lx, paraMask %06lx, flags %04x, indents %d/%d/%d\n",
            get16s(at + TELVO_REC_STYLE_KIND), -get16s(at + TELVO_REC_FONT_SIZE),
            get16s(at + TELVO_REC_FONT_WEIGHT), face, get32(at + TELVO_REC_TEXT_COLOR),
            get32(at + TELVO_REC_BACK_COLOR), get32(at + TELVO_REC_CHAR_MASK),
            get32(at + TELVO_REC_PARA_MASK), (unsigned)get16s(at + TELVO_REC_PARA_FLAGS) & 0xFFFF,
            get16s(at + TELVO_REC_LEFT_INDENT), get16s(at + TELVO_REC_RIGHT_INDENT),
            get16s(at + TELVO_REC_FIRST_INDENT));
        /* What follows the name, up to the record's size, is a run of blocks that each state their
           own length, which is also the step to the next. */
        while (offset < size) {
            unsigned long blockSize = get32(at + offset + TELVO_EXT_SIZE);
            printf("      block %lu: %lu bytes, value %ld\n", get32(at + offset + TELVO_EXT_ID),
                   blockSize,
                   blockSize == TELVO_VALUE_BLOCK_SIZE
                       ? (long)get32(at + offset + TELVO_VALUE_VALUE)
                       : (long)get32(at + offset + TELVO_KEYWORD_CODE));
            offset += blockSize;
        }
        at += size;
    }
}

/* Returns the file with a 0 byte behind it, which the import needs because it is given no length.
   The caller frees the text; NULL means that opening, allocating or reading failed. An empty file
   gives an empty string. */
static char* readFile(const char* path) {
    FILE* in = fopen(path, "rb");
    char* text;
    long size;
    if (in == NULL) {
        return NULL;
    }
    fseek(in, 0, SEEK_END);
    size = ftell(in);
    fseek(in, 0, SEEK_SET);
    text = calloc((size_t)size + 1, 1);
    if (text != NULL && fread(text, 1, (size_t)size, in) != (size_t)size) {
        free(text);
        text = NULL;
    }
    fclose(in);
    return text;
}

int main(int argc, char** argv) {
    TelvoFilterInfo info;
    void* document;
    void* text = NULL;
    uint32_t length = 0;
    TelvoFilterError code;
    char* css;
    FILE* out;

    if (argc != 3) {
        fprintf(stderr, "usage: %s STYLE.css OUT.css\n", argv[0]);
        return 2;
    }

    info.size = sizeof info;
    GetFilterInfo(&info);
    printf("filter accepts exchange-format versions %u to %u\n", (unsigned)info.lowestVersion,
           (unsigned)info.highestVersion);

    css = readFile(argv[1]);
    if (css == NULL) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    {
        void* result = NULL;
        code = Telvo_Import(NULL, NULL, css, &result, NULL, NULL);
        if (code == TELVO_OK) {
            const unsigned char* header = GlobalLock(result);
            printf("import of %s: %lu records, %lu bytes\n", argv[1],
                   get32(header + TELVO_RESULT_RECORD_COUNT),
                   get32(header + TELVO_RESULT_BLOCK_SIZE));
            printRecords(header);
            GlobalUnlock(result);
            GlobalFree(result);
        } else {
            /* A failed import is only reported: the exports below use a document of their own and
               run all the same. */
            printf("import of %s: code %u\n", argv[1], (unsigned)code);
        }
    }
    free(css);

    document = makeDocument();
    code = Telvo_Export(document, TELVO_MEMORY_OUTPUT, &text, NULL, &length);
    if (code != TELVO_OK) {
        fprintf(stderr, "export to memory failed with code %u\n", (unsigned)code);
        GlobalFree(document);
        return 1;
    }
    /* Printing with %s relies on the 0 byte that ends the exported text; the lock is held until
       the printing is done. */
    printf("export to memory: %u bytes\n%s", (unsigned)length, (const char*)GlobalLock(text));
    GlobalUnlock(text);
    GlobalFree(text);

    out = fopen(argv[2], "wb");
    if (out == NULL) {
        fprintf(stderr, "cannot open %s\n", argv[2]);
        GlobalFree(document);
        return 1;
    }
    /* The same document is exported again, so it is freed only after this call. Nothing has been
       written through the stream itself, so no buffered output can mix with the filter's. */
    code = Telvo_Export(document, FILE_HANDLE_OF(out), NULL, NULL, &length);
    fclose(out);
    GlobalFree(document);
    /* The code is checked after the file is closed and the document freed, so that success and
       failure share the same release. */
    if (code != TELVO_OK) {
        fprintf(stderr, "export to %s failed with code %u\n", argv[2], (unsigned)code);
        return 1;
    }
    printf("export to %s: %u bytes\n", argv[2], (unsigned)length);
    return 0;
}
