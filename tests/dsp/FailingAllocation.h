#pragma once

// Makes the non-throwing array new of this test program refuse requests, so that tests can
// reach the code paths that handle a failed allocation. Only the form `new (std::nothrow) T[n]`
// is affected; everything else allocates as usual.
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
