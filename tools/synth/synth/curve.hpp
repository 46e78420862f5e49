#pragma once
// A parameter that may change over the life of a node: either one value, or
// breakpoints (time in seconds from the node's start, value) joined by
// straight lines. Before the first point and after the last one the curve
// holds the nearest point's value. Frequency curves join their points on a
// logarithmic scale, so that a sweep moves evenly through the octaves.
#include <utility>
#include <vector>

namespace cupzoo::synth {

class Curve {
public:
    Curve(double value = 0.0) : points_{{0.0, value}} {}  // NOLINT: a plain number is a curve
    Curve(std::vector<std::pair<double, double>> points, bool logarithmic);

    double at(double seconds) const;
    bool isConstant() const { return points_.size() == 1; }

private:
    std::vector<std::pair<double, double>> points_;  // sorted by time, never empty
    bool logarithmic_ = false;
};

}  // namespace cupzoo::synth
