#pragma once

// The memory of the benchmark's own process, read alike by every plug-in benchmark.

#include <malloc.h>
#include <unistd.h>

#include <fstream>

struct CProcessMemory
{
    double resident = 0.0;  // MB resident
    double anonymous = 0.0; // MB resident less the pages of mapped files (library code and data)
    double heap = 0.0;      // MB malloc has handed out and not taken back, mapped blocks included
};

inline CProcessMemory processMemoryNow()
{
    // The heap first: the stream that reads the resident pages allocates a buffer of its own.
    const struct mallinfo2 info = mallinfo2();
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    long fileBacked = 0;
    statm >> size >> resident >> fileBacked;
    const double mb = 1048576.0;
    const double page = static_cast<double>(sysconf(_SC_PAGESIZE));
    return {static_cast<double>(resident) * page / mb,
            static_cast<double>(resident - fileBacked) * page / mb,
            static_cast<double>(info.uordblks + info.hblkhd) / mb};
}
