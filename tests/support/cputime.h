#pragma once

#include <cstdint>

// The calling thread's CPU time in milliseconds. A bound on the work a step does is put on this,
// never on the wall clock, which a busy machine stretches at will. Qt and the standard library
// time the wall clock only; the thread's CPU time is the system's.
std::int64_t ThreadCpuMs();
