#pragma once

// Makes the non-throwing new of this test program refuse requests, so that tests can reach the
// code paths that handle a failed allocation. Only the forms `new (std::nothrow) T[n]` (the
// blocks' buffers) and `new (std::nothrow) T` (a shared delay table) are affected; everything
// else allocates as usual.
class CFailingAllocation
{
public:
    // Lets `succeedFirst` allocations through, then refuses every later one until destroyed.
    explicit CFailingAllocation(int succeedFirst = 0);
    ~CFailingAllocation();
    CFailingAllocation(const CFailingAllocation&) = delete;
    CFailingAllocation& operator=(const CFailingAllocation&) = delete;

    // Number of allocations refused so far.
    int refused() const;
};
