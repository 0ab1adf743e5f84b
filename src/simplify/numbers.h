// Arithmetic on number nodes: whole-number tests, saturation, fractions and the number tables.
#pragma once

#include <cstdint>
#include <optional>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

inline constexpr double kSaturation = 9.999999999999998e+303;
inline constexpr double kInfinityLimit = 9.999999999999998e+299;
inline constexpr double kExactLimit = 1e16;
inline constexpr double kWholeTolerance = 9.999999999999999e-09;
inline constexpr double kExpLimit = 700.0;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kE = 2.718281828459045;

std::optional<std::int32_t> to_whole(double x);
bool is_odd(double x);
bool is_even(double x);
double mul_saturating(double a, double b);
std::optional<double> div_saturating(double a, double b);
double gcd_signed(double a, double b);
Expr make_fraction(const Workspace& ws, double n, double d);
double power_magnitude(double x, double y);
std::optional<double> power_real(const Workspace& ws, double x, double y);
std::optional<double> point_angle(double x, double y);

// The number tables; an empty Expr means that no rule applies.
Expr number_sum(const Workspace& ws, const Expr& a, const Expr& b);
Expr number_product(const Workspace& ws, const Expr& a, const Expr& b);
Expr number_power(Workspace& ws, const Expr& a, const Expr& b);

// The double value of an int or fract node.
double real_value(const Expr& number);

// Ends the statement with fault 1030 when a floating computation produced NaN.
double checked(double v);

}  // namespace qv
