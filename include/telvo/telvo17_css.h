/*
 * telvo17_css: the style-sheet filter of the word-processing host.
 *
 * A host loads the module (telvo17_css.dll on Windows, libtelvo17_css.so on Linux) and calls
 * three functions: GetFilterInfo, Telvo_Import (CSS text -> style records) and Telvo_Export
 * (host document -> CSS text). Blocks are exchanged as movable global memory; off Windows the
 * module exports the global-memory functions under their Win32 names so that a host can make
 * and free those blocks. The binary formats are described in docs/exchange-format.md.
 */
#ifndef TELVO_TELVO17_CSS_H
#define TELVO_TELVO17_CSS_H

#include <stddef.h>
#include <stdint.h>

/* The platform's standard convention for exported functions: __stdcall (WINAPI) on 32-bit
 * Windows, where each function takes its own arguments off the stack; the one convention of
 * the other platforms. */
#if defined(_WIN32) && !defined(_WIN64)
#define TELVO_CALL __stdcall
#else
#define TELVO_CALL
#endif

#ifdef _WIN32
#ifdef TELVO_BUILDING_MODULE
#define TELVO_API __declspec(dllexport)
#else
#define TELVO_API __declspec(dllimport)
#endif
#else
#define TELVO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result of a conversion call. Only these 16 bits carry meaning. */
typedef uint16_t TelvoFilterError;

#define TELVO_OK 0                       /* success */
#define TELVO_ERR_BAD_INPUT 1            /* unusable text or host block */
#define TELVO_ERR_OUT_OF_GLOBAL_MEMORY 3 /* an output block could not be allocated or grown */
#define TELVO_ERR_OUTPUT_UNUSABLE 5      /* the output pointer or file cannot take the text */
#define TELVO_ERR_GENERAL 9          /* no rule in the text, bad result pointer, heap exhausted */
#define TELVO_ERR_VERSION_TOO_NEW 10 /* the host block's format version is above 1700 */
#define TELVO_ERR_BAD_STYLE_NAME 11  /* a style name holds one of  # { } / @ \  */

/* The block GetFilterInfo fills: 56 bytes, little-endian. */
typedef struct TelvoFilterInfo {
    uint32_t size;           /* in: size of the caller's block; out: bytes filled (at most 56) */
    uint32_t lowestVersion;  /* 900: lowest exchange-format version export accepts */
    uint32_t highestVersion; /* 1700: highest version export accepts */
    uint32_t fixedValue12;   /* 1; its meaning belongs to the host */
    uint8_t zero16[6];
    uint16_t fixedValue22; /* 47; its meaning belongs to the host */
    uint8_t zero24[32];
} TelvoFilterInfo;

/* Selects memory output in Telvo_Export's outFile parameter. */
#ifdef __cplusplus
#define TELVO_MEMORY_OUTPUT (reinterpret_cast<void*>(static_cast<intptr_t>(-1)))
#else
#define TELVO_MEMORY_OUTPUT ((void*)(intptr_t)-1)
#endif

/* Fills up to info->size bytes (at most 56) of a TelvoFilterInfo; an unusable block is left
 * untouched. */
TELVO_API void TELVO_CALL GetFilterInfo(void* info);

/* Parses a style sheet into style records.
 * text:   8-bit text in the ANSI code page ending in a 0 byte, or UTF-16 text that starts with a
 *         byte-order mark (0xFEFF, or 0xFFFE for byte-swapped text) and ends in a 0 unit.
 * result: receives, on success only, the handle of a new movable global memory block holding
 *         the 16-byte result header and the records; the block then belongs to the caller.
 * The other four parameters are accepted and ignored. */
TELVO_API TelvoFilterError TELVO_CALL Telvo_Import(void* ignored1, void* ignored2, const void* text,
                                                   void** result, void* ignored5, void* ignored6);

/* Writes one CSS rule per style of a host document.
 * hostBlock:    global memory handle of a host document; locked during the call, never changed.
 * outFile:      a writable file handle (a POSIX file descriptor off Windows), or
 *               TELVO_MEMORY_OUTPUT; a file is cut at its current position before writing.
 * outBlockPtr:  memory mode: receives, on success only, a new movable block holding the text
 *               and one 0 byte; the block then belongs to the caller.
 * reservedArea: a 514-byte host area or null; only its readability is tested.
 * outLengthPtr: receives the number of text bytes on success, if writable; may be null. */
TELVO_API TelvoFilterError TELVO_CALL Telvo_Export(void* hostBlock, void* outFile,
                                                   void** outBlockPtr, const void* reservedArea,
                                                   uint32_t* outLengthPtr);

#ifndef _WIN32
/* The host memory API, with the names, signatures and meaning of the Win32 functions. */
#ifndef GMEM_MOVEABLE
#define GMEM_MOVEABLE 0x0002
#endif
#ifndef GMEM_ZEROINIT
#define GMEM_ZEROINIT 0x0040
#endif

TELVO_API void* GlobalAlloc(unsigned int flags, size_t bytes);
TELVO_API void* GlobalReAlloc(void* block, size_t bytes, unsigned int flags);
TELVO_API void* GlobalLock(void* block);
TELVO_API int GlobalUnlock(void* block);
TELVO_API size_t GlobalSize(void* block);
TELVO_API void* GlobalFree(void* block);
#endif

#ifdef __cplusplus
}
#endif

#endif
