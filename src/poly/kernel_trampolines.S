// Entry points for the kernel's library functions, so that the libraries are loaded when the
// kernel is first used rather than at every start (loading them takes longer than the rest of
// an empty run). Each entry jumps through its slot; a slot first points to a stub that loads
// the libraries and fills every slot (load_kernel_functions), then goes on to the function.
// No frame is left behind, so the function returns straight to its caller.

        .macro KERNEL_ENTRY name
        .text
        .globl \name
        .hidden \name
        .type \name, @function
        .p2align 4
\name:
        jmp *2f(%rip)
1:      leaq 2f(%rip), %r11
        jmp qv_kernel_first_call
        .size \name, . - \name
        .data
2:      .quad 1b
        .endm

        .data
        .p2align 3
        .globl qv_kernel_slots
        .hidden qv_kernel_slots
qv_kernel_slots:

#define QV_KERNEL_FUNCTION(name) KERNEL_ENTRY name
#include "poly/kernel_functions.def"

        .data
        .globl qv_kernel_slots_end
        .hidden qv_kernel_slots_end
qv_kernel_slots_end:

// %r11 holds the slot. The arguments are still in their registers (and %al counts the vector
// registers a variadic call uses); they are kept across the loading. On entry %rsp is 8 below
// a multiple of 16, as at the start of any function.
        .text
        .p2align 4
        .type qv_kernel_first_call, @function
qv_kernel_first_call:
        pushq %rdi
        pushq %rsi
        pushq %rdx
        pushq %rcx
        pushq %r8
        pushq %r9
        pushq %rax
        pushq %r11
        subq $136, %rsp
        movdqu %xmm0, 0(%rsp)
        movdqu %xmm1, 16(%rsp)
        movdqu %xmm2, 32(%rsp)
        movdqu %xmm3, 48(%rsp)
        movdqu %xmm4, 64(%rsp)
        movdqu %xmm5, 80(%rsp)
        movdqu %xmm6, 96(%rsp)
        movdqu %xmm7, 112(%rsp)
        movq %r11, %rdi
        call qv_load_kernel_functions@PLT
        movq %rax, %r11
        movdqu 0(%rsp), %xmm0
        movdqu 16(%rsp), %xmm1
        movdqu 32(%rsp), %xmm2
        movdqu 48(%rsp), %xmm3
        movdqu 64(%rsp), %xmm4
        movdqu 80(%rsp), %xmm5
        movdqu 96(%rsp), %xmm6
        movdqu 112(%rsp), %xmm7
        addq $136, %rsp
        addq $8, %rsp
        popq %rax
        popq %r9
        popq %r8
        popq %rcx
        popq %rdx
        popq %rsi
        popq %rdi
        jmp *%r11
        .size qv_kernel_first_call, . - qv_kernel_first_call

        .section .note.GNU-stack, "", @progbits
