#pragma once

// Figures of this process that the benchmark programs print.

// VmRSS of this process in kB, 0 when unknown.
long ResidentKb();

// Bytes the heap hands out just now, in kB: tells the program's own memory
// from pages the allocator keeps.
long HeapInUseKb();

// User and system CPU time this process has used, in seconds.
double CpuSeconds();
