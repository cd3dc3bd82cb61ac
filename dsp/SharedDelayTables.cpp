#include "dsp/SharedDelayTables.h"

#include "dsp/TwoPi.h"

#include <cmath>
#include <mutex>
#include <new>

namespace
{
struct CSharedTable
{
    double modDepth;
    float tableRate;
    int32_t references;
    CSharedTable* next;
    float entries[kDelayTableSize];
};

// The tables alive, few at any time. The lock is held while a table is found, built, counted
// or freed: never by the audio thread, which only reads entries its combs already hold.
std::mutex tablesLock;
CSharedTable* liveTables = nullptr;

void fill(CSharedTable& table)
{
    for (int32_t i = 0; i < kDelayTableSize; ++i)
    {
        const float a = (float(i) / kDelayTableScale) * kTwoPi;
        const float s = std::sin(a);
        table.entries[i] = float((kDelayTableBase - double(s) * table.modDepth) *
                                 double(table.tableRate) / 44100.0);
    }
}
} // namespace

const float* acquireDelayTable(double modDepth, float tableRate)
{
    const std::lock_guard<std::mutex> lock(tablesLock);
    for (CSharedTable* table = liveTables; table != nullptr; table = table->next)
    {
        if (table->modDepth == modDepth && table->tableRate == tableRate)
        {
            ++table->references;
            return table->entries;
        }
    }
    CSharedTable* table = new (std::nothrow) CSharedTable;
    if (table == nullptr)
        return nullptr;
    table->modDepth = modDepth;
    table->tableRate = tableRate;
    table->references = 1;
    fill(*table);
    // Published only once filled; whoever finds it later takes the lock this thread releases.
    table->next = liveTables;
    liveTables = table;
    return table->entries;
}

void releaseDelayTable(const float* entries)
{
    if (entries == nullptr)
        return;
    CSharedTable* freed = nullptr;
    {
        const std::lock_guard<std::mutex> lock(tablesLock);
        for (CSharedTable** link = &liveTables; *link != nullptr; link = &(*link)->next)
        {
            CSharedTable* table = *link;
            if (table->entries == entries)
            {
                if (--table->references == 0)
                {
                    *link = table->next;
                    freed = table;
                }
                break;
            }
        }
    }
    delete freed;
}

int32_t liveDelayTables()
{
    const std::lock_guard<std::mutex> lock(tablesLock);
    int32_t count = 0;
    for (const CSharedTable* table = liveTables; table != nullptr; table = table->next)
        ++count;
    return count;
}
