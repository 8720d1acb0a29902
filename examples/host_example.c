/* A host of the filter, written against the public header alone: it asks what the filter
 * accepts, imports a style sheet, and exports a small host document into memory and into a
 * file. Usage: host_example STYLE.css OUT.css */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "telvo/telvo17_css.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
/* The C runtime's descriptor is not a system handle on Windows, so it is converted to one. */
#define FILE_HANDLE_OF(f) ((void*)_get_osfhandle(_fileno(f)))
#else
/* Here the descriptor number itself travels in the pointer. The step through intptr_t widens it to
   pointer size first. */
#define FILE_HANDLE_OF(f) ((void*)(intptr_t)fileno(f))
#endif

/* Writes the low byte first, whatever the byte order of the machine, and needs no alignment: 1700,
   which is 0x06A4, becomes A4 06. */
static void put16(unsigned char* at, unsigned value) {
    at[0] = (unsigned char)value;
    at[1] = (unsigned char)(value >> 8);
}

static void put32(unsigned char* at, unsigned long value) {
    put16(at, (unsigned)(value & 0xFFFF));
    put16(at + 2, (unsigned)(value >> 16));
}

/* The casts come before the shifts because an unsigned char promotes to int, where a top byte of
   0x80 or more shifted by 24 would overflow. */
static unsigned long get32(const unsigned char* at) {
    return at[0] | (unsigned long)at[1] << 8 | (unsigned long)at[2] << 16 |
           (unsigned long)at[3] << 24;
}

/* One style record: the 274-byte fixed part and the UTF-16 name. */
static size_t putRecord(unsigned char* at, const char* name, unsigned kind, unsigned parent,
                        const char* face, unsigned long color) {
    /* The count includes the terminating 0, as does nameLength below. "Body Text" has 10 units, so
       its record takes 274 + 20 = 294 bytes. */
    size_t units = strlen(name) + 1;
    size_t size = 274 + 2 * units;
    size_t i;
    /* Fields not set below stay 0, and a face shorter than its field is followed by zeros. */
    memset(at, 0, size);
    put32(at + 0, (unsigned long)size);        /* recordSize */
    put16(at + 4, kind);                       /* styleKind: 1 paragraph, 2 character */
    put16(at + 8, parent);                     /* parentIndex, 1-based */
    /* A point is 20 twips, so 12 points are 240. The mask keeps the low 16 bits of -240, stored as
       0xFF10, which get16s turns back into -240. */
    put16(at + 10, (unsigned)(-240 & 0xFFFF)); /* fontSize: 12 points, negated twips */
    memcpy(at + 28, face, strlen(face));       /* fontNameA, at most 32 bytes */
    put32(at + 142, color);                    /* textColor, 0x00BBGGRR */
    put32(at + 146, 0x50000000UL);             /* backColor: none */
    put16(at + 212, 1);                        /* listKind: no list */
    put16(at + 246, (unsigned)(2 * units));    /* nameLength */
    put32(at + 248, 0x83UL);                   /* charMask: face, size and colour */
    for (i = 0; i < units; ++i) {
        /* The cast stops a negative char from being sign-extended into the unit. The last pass
           writes the terminating 0. */
        put16(at + 274 + 2 * i, (unsigned char)name[i]);
    }
    return size;
}

/* A host document: the 14-byte header, one section, the style table and its records. */
static void* makeDocument(void) {
    /* The document needs 946 bytes: 26 before the style table, 42 for the table's header and 878
       for the three records. Check this sum against the array when adding records. */
    unsigned char bytes[2048];
    size_t at = 14, table, records;
    memset(bytes, 0, sizeof bytes);
    put16(bytes + 0, 1700);          /* version */
    put16(bytes + 2, 1);             /* sectionCount */
    put32(bytes + 4, 14);            /* sectionOffset */
    put32(bytes + at, 0x00020001UL); /* section tag: 2, a name of one unit */
    put16(bytes + at + 4, 'D');
    put32(bytes + at + 8, 0); /* no section data */
    /* The section entry takes 12 bytes: the tag, the name padded to four bytes, and the data
       length. The table therefore starts at offset 26. */
    at += 12;
    table = at;
    /* The length does not count the 8 bytes in front of it, so the records start at table + 8 +
       34. recordCount fills the last two bytes of that header and must match the putRecord calls
       below. */
    put16(bytes + table + 8, 34); /* A: the table header's length */
    put16(bytes + table + 40, 3); /* recordCount */
    records = table + 8 + 34;
    at = records;
    /* The order of these calls gives the records their numbers for parentIndex: Body Text names
       record 1, [NORMAL], as its parent, and Emphasis names record 2. [NORMAL] has 0, no parent. */
    at += putRecord(bytes + at, "[NORMAL]", 1, 0, "Times New Roman", 0);
    at += putRecord(bytes + at, "Body Text", 1, 1, "Georgia", 0x202020UL);
    at += putRecord(bytes + at, "Emphasis", 2, 2, "Georgia", 0x800000UL);
    /* The size is known only once the records are in place. Here it is 42 + 878 = 920 bytes,
       counted from the start of the table. */
    put32(bytes + table + 4, (unsigned long)(at - table)); /* tableSize */
    {
        /* A moveable block is known by its handle, so it must be locked to get an address for the
           copy. The handle goes to the caller, who frees it. */
        void* block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, at);
        memcpy(GlobalLock(block), bytes, at);
        GlobalUnlock(block);
        return block;
    }
}

/* Restores the sign by arithmetic: 0xFF10 is 65296, and 65296 - 65536 = -240. */
static int get16s(const unsigned char* at) {
    unsigned value = at[0] | (unsigned)at[1] << 8;
    return value >= 0x8000 ? (int)value - 0x10000 : (int)value;
}

/* Prints the records of an import's result block, one line of fields and one of blocks each. */
static void printRecords(const unsigned char* block) {
    unsigned long count = get32(block + 12), i;
    const unsigned char* at = block + 16;
    for (i = 0; i < count; ++i) {
        unsigned long size = get32(at);
        /* The mask undoes the sign that get16s gives to lengths of 0x8000 and above. */
        unsigned nameLength = (unsigned)get16s(at + 246) & 0xFFFF, u;
        /* Property blocks follow the name. When this offset equals the record size, as in a record
           built by putRecord, there are none and the loop below does not run. */
        unsigned long offset = 274 + nameLength;
        char face[33];
        printf("  ");
        /* Stops before the last unit, the terminating 0. Adding 2 on the left, not subtracting it
           on the right, keeps a length of 0 from wrapping. The low byte of a unit is printed,
           which is enough for ASCII names. */
        for (u = 0; u + 2 < nameLength; u += 2) {
            putchar(at[274 + u]);
        }
        /* A face may fill all 32 bytes with no 0 after it, so the copy has one byte more for the
           terminator that %s needs. */
        memcpy(face, at + 28, 32);
        face[32] = 0;
        printf(
            ": kind %d, size %d twips, weight %d, face '%s', colour %08lx, back %08lx,"
            " charMask %05lx, paraMask %06lx, flags %04x, indents %d/%d/%d\n",
            get16s(at + 4), -get16s(at + 10), get16s(at + 18), face, get32(at + 142),
            get32(at + 146), get32(at + 248), get32(at + 252), (unsigned)get16s(at + 150) & 0xFFFF,
            get16s(at + 152), get16s(at + 154), get16s(at + 156));
        while (offset < size) {
            unsigned long blockSize = get32(at + offset);
            /* A block of 24 bytes has the printed value in its last four bytes, at 20; for other
               sizes it is read at 8. */
            printf("      block %lu: %lu bytes, value %ld\n", get32(at + offset + 4), blockSize,
                   blockSize == 24 ? (long)get32(at + offset + 20) : (long)get32(at + offset + 8));
            offset += blockSize;
        }
        at += size;
    }
}

/* Returns text that the caller frees, or NULL when the file cannot be opened, memory runs out or
   the read falls short. */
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
    /* The extra zeroed byte ends the text, which Telvo_Import receives without a length. An empty
       file gives an empty string, not NULL. */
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
            printf("import of %s: %lu records, %lu bytes\n", argv[1], get32(header + 12),
                   get32(header));
            printRecords(header);
            GlobalUnlock(result);
            GlobalFree(result);
        } else {
            /* A failed import is reported but does not end the program, because the exports below
               use their own document. */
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
    /* %s relies on the 0 byte that follows the exported text. The block stays locked until the
       text is printed. */
    printf("export to memory: %u bytes\n%s", (unsigned)length, (const char*)GlobalLock(text));
    GlobalUnlock(text);
    GlobalFree(text);

    out = fopen(argv[2], "wb");
    if (out == NULL) {
        fprintf(stderr, "cannot open %s\n", argv[2]);
        GlobalFree(document);
        return 1;
    }
    /* Nothing has been written through the stream, so its buffer holds no bytes that could mix
       with what the filter writes to the handle. */
    code = Telvo_Export(document, FILE_HANDLE_OF(out), NULL, NULL, &length);
    /* The file and the document are released before the code is tested, so that success and
       failure share the cleanup. */
    fclose(out);
    GlobalFree(document);
    if (code != TELVO_OK) {
        fprintf(stderr, "export to %s failed with code %u\n", argv[2], (unsigned)code);
        return 1;
    }
    printf("export to %s: %u bytes\n", argv[2], (unsigned)length);
    return 0;
}
