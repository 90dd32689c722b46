/*
 * Numerical helpers for fits and geometry. Matrix_PolyFit builds power sums, forms normal
 * equations from them and solves those through invert, an LU inverse without row exchanges.
 * azimuthDeg and cornersCoor convert between directions and coordinates quadrant by quadrant.
 */
#include "OryxMath.h"

#include <cmath>
#include <vector>

namespace {

constexpr double Epsilon = 2.220446049250313e-16;
constexpr long double Pi = 3.1415927L;

using Matrix = std::vector<std::vector<double>>;

Matrix square(int size)
{
    return Matrix(size_t(size), std::vector<double>(size_t(size), 0.0));
}

double power(double x, int p)
{
    return p == 2 ? x * x : std::pow(x, p);
}

// Inverse by an LU decomposition without row exchanges (Doolittle); false on a zero pivot.
bool invert(const Matrix &a, Matrix &inverse)
{
    const int n = int(a.size());
    inverse = square(n);
    if (n == 1) {
        if (a[0][0] == 0)
            return false;
        inverse[0][0] = 1 / a[0][0];
        return true;
    }
    Matrix lower = square(n);
    Matrix upper = square(n);
    for (int k = 0; k < n; ++k) {
        for (int c = k; c < n; ++c) {
            double sum = 0;
            for (int j = 0; j < k; ++j)
                sum += lower[k][j] * upper[j][c];
            upper[k][c] = a[k][c] - sum;
        }
        if (upper[k][k] == 0)
            return false;
        lower[k][k] = 1;
        for (int r = k + 1; r < n; ++r) {
            double sum = 0;
            for (int j = 0; j < k; ++j)
                sum += lower[r][j] * upper[j][k];
            lower[r][k] = (a[r][k] - sum) / upper[k][k];
        }
    }
    std::vector<double> z(static_cast<size_t>(n));
    // Each column of the inverse solves L z = e_col forward, then U x = z backward; the back step
    // reads entries of the same column already filled below row r.
    for (int col = 0; col < n; ++col) {
        for (int r = 0; r < n; ++r) {
            double sum = r == col ? 1.0 : 0.0;
            for (int j = 0; j < r; ++j)
                sum -= lower[r][j] * z[size_t(j)];
            z[size_t(r)] = sum;
        }
        for (int r = n - 1; r >= 0; --r) {
            double sum = z[size_t(r)];
            for (int j = r + 1; j < n; ++j)
                sum -= upper[r][j] * inverse[size_t(j)][size_t(col)];
            inverse[size_t(r)][size_t(col)] = sum / upper[r][r];
        }
    }
    return true;
}

long double degrees(long double radians)
{
    return radians * 180.0L / Pi;
}

long double radians(long double degrees)
{
    return degrees * Pi / 180.0L;
}

} // namespace

bool Matrix_PolyFit(const double *x, const double *y, int m, int n, double *coef)
{
    if (!x || !y || !coef || n < 0 || m < 1 || m < n)
        return false;
    for (int i = 0; i < m; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return false;
    }
    const int size = n + 1;
    Matrix sums = square(size);
    std::vector<double> v(size_t(size), 0.0);
    // sums[r][c] is the sum of x^(r+c), and v[r] is the sum of x^r y; power(x, 0) is 1 even for x
    // = 0.
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            double sum = 0;
            for (int i = 0; i < m; ++i)
                sum += power(x[i], r + c);
            sums[r][c] = sum;
        }
        for (int i = 0; i < m; ++i)
            v[size_t(r)] += power(x[i], r) * y[i];
    }
    // c = (M^T M)^-1 M^T v
    Matrix normal = square(size);
    std::vector<double> right(size_t(size), 0.0);
    // Example: points (0, 1) and (1, 3) with n = 1 give sums [[2, 1], [1, 1]] and v [4, 3], so
    // normal is [[5, 3], [3, 2]] and right is [11, 7]. The inverse [[2, -3], [-3, 5]] then yields
    // coefficients 1 and 2, the line y = 1 + 2x.
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            for (int k = 0; k < size; ++k)
                normal[r][c] += sums[k][r] * sums[k][c];
        }
        for (int k = 0; k < size; ++k)
            right[size_t(r)] += sums[k][r] * v[size_t(k)];
    }
    Matrix inverse;
    if (!invert(normal, inverse))
        return false;
    std::vector<double> result(size_t(size), 0.0);
    for (int r = 0; r < size; ++r) {
        for (int k = 0; k < size; ++k)
            result[size_t(r)] += inverse[r][k] * right[size_t(k)];
        // A tiny but nonzero pivot passes invert, so an overflowing or NaN coefficient is caught
        // here, before coef is written.
        if (!std::isfinite(result[size_t(r)]))
            return false;
    }
    for (int r = 0; r < size; ++r)
        coef[r] = result[size_t(r)];
    return true;
}

long double azimuthDeg(double x1, double y1, double x2, double y2)
{
    const long double dx = (long double)x2 - x1;
    const long double dy = (long double)y2 - y1;
    // Differences below Epsilon in absolute terms count as zero, so the axis directions come out
    // as exact multiples of 90.
    if (std::fabs(dx) < Epsilon)
        return dy > 0 ? 0.0L : 180.0L;
    if (std::fabs(dy) < Epsilon)
        return dx > 0 ? 90.0L : 270.0L;
    // Each quadrant adds its base angle to the arctangent of a positive ratio: dx = 1, dy = -1
    // gives 90 + 45 = 135, and dx = -1, dy = -1 gives 225.
    if (dx > 0 && dy > 0)
        return degrees(std::atan(dx / dy));
    if (dx > 0)
        return 90.0L + degrees(std::atan(-dy / dx));
    if (dy < 0)
        return 180.0L + degrees(std::atan(dx / dy));
    return 270.0L + degrees(std::atan(dy / -dx));
}

void cornersCoor(long double azimuth, double a, double b, double *x, double *y)
{
    if (!x || !y)
        return;
    long double east; // sin(azimuth)
    long double north; // cos(azimuth)
    // quarter is what remains of the azimuth after whole multiples of 90; when it is near zero,
    // the direction comes from a unit table without trigonometry. Example: -90 truncates to -1
    // quarter turn, which the double modulo maps to 3, pointing west (-1, 0).
    const long double quarter = azimuth - 90.0L * std::trunc(azimuth / 90.0L);
    if (std::fabs(quarter) < Epsilon) {
        static const int unit[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        const long long k = ((std::llround(std::trunc(azimuth)) / 90) % 4 + 4) % 4;
        east = unit[k][0];
        north = unit[k][1];
    } else if (azimuth > 0 && azimuth < 360) {
        // Example: 120 lies in quadrant 1 with theta 30, so east = cos 30 = 0.866 and north = -sin
        // 30 = -0.5, which are the sine and cosine of 120.
        const int quadrant = int(azimuth / 90.0L);
        const long double theta = radians(azimuth - 90.0L * quadrant);
        const long double s = std::sin(theta);
        const long double c = std::cos(theta);
        switch (quadrant) {
        case 0:
            east = s;
            north = c;
            break;
        case 1:
            east = c;
            north = -s;
            break;
        case 2:
            east = -s;
            north = -c;
            break;
        default:
            east = -c;
            north = s;
            break;
        }
    } else {
        return;
    }
    // u = (east, north) along side a; w = (-north, east) along side b.
    x[1] = double(x[0] + a * east);
    y[1] = double(y[0] + a * north);
    // Corner 2 is corner 1 moved along side b, so it lies opposite corner 0.
    x[2] = double(x[1] - b * north);
    y[2] = double(y[1] + b * east);
    x[3] = double(x[0] - b * north);
    y[3] = double(y[0] + b * east);
}

double expOffset2Time(double p1, double p2, double p3, double p4, double p5, double p6)
{
    return std::pow(p1 + (p3 + p4) * p5 * p2, p6);
}
