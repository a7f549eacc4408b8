// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid line right of and below every cell of a Textgitter: the widths and heights the grid
// is given are those of the cells without it.
inline constexpr int kGitterlinie = 1;
