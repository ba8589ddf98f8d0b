#pragma once
// The C run-time mathematics the image engines use (rotation, bounds, Lab
// conversion, noise). Each evaluates in extended precision and rounds once to
// double; arguments outside a function's domain are not used by the callers.

namespace own {

// The floor formed as a 32-bit integer (its low 32 bits), returned as a double:
// equal to x exactly when x is a whole number in the int32 range.
double FloorToDouble(double x);
double PowerDouble(double x, double y);
double SinDouble(double x);
double CosDouble(double x);
double SqrtDouble(double x);
double LogDouble(double x);
// Sine and cosine of an angle in degrees: x x pi / 180 with pi in extended
// precision and 180 in single precision.
double SinDegrees(double x);
double CosDegrees(double x);

} // namespace own
