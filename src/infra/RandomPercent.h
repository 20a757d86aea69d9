#pragma once
// A weighted random pick over indices: index i comes out with probability weights[i] / sum.
#include <cstdint>
#include <vector>

class RandomPercent {
public:
    /// The expanded table: index i occurs weights[i] times, ascending.
    std::vector<int32_t> data;

    /// Builds the table; weights of 0 or less contribute nothing.
    explicit RandomPercent(const std::vector<int32_t>& weights);
    /// One entry of the table chosen uniformly; 0 when every weight was 0 or less.
    int32_t RandomValue() const;
};
