// On 32-bit Windows each export takes its own arguments off the stack, as __stdcall demands: a
// host that calls it through a pointer from GetProcAddress finds its stack pointer where it was
// before it pushed them. The calls are made in assembly, so that the compiler neither cleans up
// after the callee nor puts the stack pointer back from its frame before the test sees it.
// Hosts give the stack no more than four-byte alignment, so each call is also made with the
// stack pointer four, eight and twelve bytes off a sixteen-byte boundary.
#if defined(_WIN32) && defined(__i386__)

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "host_block_builder.h"
#include "host_module.h"

namespace telvo::test {
namespace {

struct Outcome {
    std::uint32_t eax = 0;
    // ESP after the call less ESP before the arguments were pushed.
    std::int32_t espMoved = 0;
};

// Pushes `args` the last first, calls `function`, and restores ESP whatever the callee did. ESI
// and EDI are the callee's to preserve: they hold ESP before the call and the misalignment.
Outcome callPushing(const void* function, std::span<const std::uint32_t> args,
                    std::uint32_t misalign) {
    auto eax = reinterpret_cast<std::uintptr_t>(args.data());
    auto ecx = static_cast<std::uint32_t>(args.size());
    auto edx = reinterpret_cast<std::uintptr_t>(function);
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "subl %%edi, %%esp\n\t"
        "1:\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "pushl -4(%%eax,%%ecx,4)\n\t"
        "decl %%ecx\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        "calll *%%edx\n\t"
        "movl %%esp, %%ecx\n\t"
        "addl %%edi, %%ecx\n\t"
        "subl %%esi, %%ecx\n\t"
        "movl %%esi, %%esp\n\t"
        : "+a"(eax), "+c"(ecx), "+d"(edx)
        : "D"(misalign)
        : "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
    return {static_cast<std::uint32_t>(eax), static_cast<std::int32_t>(ecx)};
}

std::uint32_t word(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

constexpr std::array<std::uint32_t, 4> misalignments{0, 4, 8, 12};

TEST(StdcallStack, GetFilterInfoTakesItsArgumentOffTheStack) {
    TelvoFilterInfo info{};
    for (const std::uint32_t misalign : misalignments) {
        SCOPED_TRACE(misalign);
        for (void* block : {static_cast<void*>(&info), static_cast<void*>(nullptr)}) {
            info.size = sizeof info;
            const std::array args{word(block)};
            const auto function = reinterpret_cast<const void*>(hostApi().getFilterInfo);
            EXPECT_EQ(callPushing(function, args, misalign).espMoved, 0);
        }
        EXPECT_EQ(info.highestVersion, 1700u);
    }
}

TEST(StdcallStack, ImportTakesItsSixArgumentsOffTheStackOnSuccessAndFailure) {
    const std::string sheet = "p { color: red; margin: 1.5pt 2mm }";
    struct Case {
        const char* text;
        std::uint32_t code;
    };
    const auto function = reinterpret_cast<const void*>(hostApi().import);
    for (const std::uint32_t misalign : misalignments) {
        for (const Case c :
             {Case{sheet.c_str(), TELVO_OK}, Case{"/* nothing */", TELVO_ERR_GENERAL},
              Case{nullptr, TELVO_ERR_BAD_INPUT}}) {
            SCOPED_TRACE(std::to_string(misalign) + " " + std::to_string(c.code));
            void* result = nullptr;
            const std::array<std::uint32_t, 6> args{0x11111111,    0x22222222, word(c.text),
                                                    word(&result), 0x55555555, 0x66666666};
            const Outcome outcome = callPushing(function, args, misalign);
            EXPECT_EQ(outcome.espMoved, 0);
            EXPECT_EQ(outcome.eax & 0xFFFF, c.code);
            EXPECT_EQ(result != nullptr, c.code == TELVO_OK);
            if (result != nullptr) {
                freeBlock(result);
            }
        }
    }
}

TEST(StdcallStack, ExportTakesItsFiveArgumentsOffTheStackOnSuccessAndFailure) {
    void* host = makeHostBlock(HostBlockBuilder().record(makeRecord(u"Body")).build());
    void* notAHost = makeHostBlock(Bytes(8));
    const auto function = reinterpret_cast<const void*>(hostApi().exportStyles);
    for (const std::uint32_t misalign : misalignments) {
        for (void* document : {host, notAHost}) {
            SCOPED_TRACE(std::to_string(misalign) + (document == host ? " host" : " bad"));
            void* text = nullptr;
            std::uint32_t length = 0;
            const std::array args{word(document), word(TELVO_MEMORY_OUTPUT), word(&text),
                                  word(nullptr), word(&length)};
            const Outcome outcome = callPushing(function, args, misalign);
            EXPECT_EQ(outcome.espMoved, 0);
            EXPECT_EQ(outcome.eax & 0xFFFF,
                      document == host ? TELVO_OK : std::uint32_t{TELVO_ERR_BAD_INPUT});
            if (text != nullptr) {
                EXPECT_GT(length, 0u);
                freeBlock(text);
            }
        }
    }
    freeBlock(notAHost);
    freeBlock(host);
}

}  // namespace
}  // namespace telvo::test

#endif
