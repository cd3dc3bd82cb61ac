#pragma once

// 2 pi in single precision, 6.2831855: pi formed as 4 * atanf(1) (3.1415927), then doubled,
// which is the float nearest 2 pi. Written as a literal so that it holds its value before any
// code runs, whatever the order of start-up; a test checks it against the atanf product.
constexpr float kTwoPi = 6.28318548f;
