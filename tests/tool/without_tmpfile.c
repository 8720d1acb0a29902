/* telvo_without_tmpfile PROGRAM ARGS...: runs the program on a system that makes no unnamed files,
 * as a file system without O_TMPFILE behaves: a seccomp filter fails every open that asks for one
 * with EOPNOTSUPP, and the program runs in this process (exec), under the same process id. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__)
#define NATIVE_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define NATIVE_ARCH AUDIT_ARCH_AARCH64
#else
#error "the filter knows the system calls of x86-64 and AArch64 only"
#endif

/* The low 32 bits of argument n (little-endian). */
#define ARGUMENT(n) (offsetof(struct seccomp_data, args) + (n) * sizeof(__u64))
/* A call of that number whose flags hold O_TMPFILE fails with EOPNOTSUPP; after the test the
 * accumulator holds the call's number again. */
#define FAIL_TMPFILE(call, flags_argument)                                    \
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (call), 0, 4),                        \
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ARGUMENT(flags_argument)),         \
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, __O_TMPFILE),                     \
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __O_TMPFILE, 0, 1),               \
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & 0xffff)), \
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr))

int main(int argc, char** argv) {
    struct sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, NATIVE_ARCH, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        FAIL_TMPFILE(__NR_openat, 2),
#ifdef __NR_open
        FAIL_TMPFILE(__NR_open, 1),
#endif
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog filter = {sizeof program / sizeof program[0], program};
    if (argc < 2) {
        fputs("usage: telvo_without_tmpfile PROGRAM ARGS...\n", stderr);
        return 2;
    }
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        perror("telvo_without_tmpfile: seccomp");
        return 2;
    }
    if (open(".", O_TMPFILE | O_WRONLY, 0600) >= 0 || errno != EOPNOTSUPP) {
        fputs("telvo_without_tmpfile: the filter lets O_TMPFILE through\n", stderr);
        return 2;
    }
    execv(argv[1], argv + 1);
    perror("telvo_without_tmpfile: exec");
    return 2;
}
