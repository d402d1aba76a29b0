#include "data/NtcThermistor.h"

#include <cmath>
#include <vector>

namespace NtcThermistor {

namespace {

constexpr double kR25 = 10000.0;

struct Row {
    double celsius;
    double ratio;  // R / R25
    double logRatio;
};

// TDK NTCG series, 10 kΩ at 25 °C: resistance ratio from -40 °C to 125 °C.
std::vector<Row> buildTable() {
    const double ratios[] = {18.85, 14.429, 11.133, 8.656, 6.779,  5.346,  4.245, 3.393, 2.728,
                             2.207, 1.796,  1.47,   1.209, 1.0,    0.831,  0.694, 0.583, 0.491,
                             0.416, 0.354,  0.302,  0.259, 0.223,  0.192,  0.167, 0.145, 0.127,
                             0.111, 0.0975, 0.086,  0.076, 0.0674, 0.0599, 0.0534};
    std::vector<Row> rows;
    double celsius = -40.0;
    for (double ratio : ratios) {
        rows.push_back({celsius, ratio, std::log10(ratio)});
        celsius += 5.0;
    }
    return rows;
}

const std::vector<Row>& table() {
    static const std::vector<Row> rows = buildTable();
    return rows;
}

}  // namespace

double ntcOhmToCelsius(double ohm) {
    const std::vector<Row>& rows = table();
    const std::size_t last = rows.size() - 1;

    double r = ohm / kR25;
    // No resistance at all reads as the hottest point of the curve.
    if (r <= 0.0) r = rows[last].ratio;

    std::size_t u = last;
    for (std::size_t i = 1; i <= last; ++i) {
        if (r > rows[i].ratio) {
            u = i;
            break;
        }
    }
    // The curve is close to straight in log(R): interpolate there, and
    // extrapolate the end segments beyond the table.
    const Row& a = rows[u - 1];
    const Row& b = rows[u];
    return a.celsius +
           (std::log10(r) - a.logRatio) * (b.celsius - a.celsius) / (b.logRatio - a.logRatio);
}

}  // namespace NtcThermistor
