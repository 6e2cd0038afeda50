// Point4, Vector4, Matrix4 and the matrix builders used by the renderer.
// Kept out of line on purpose: every member needs its own exported symbol.
#include "RKMatrix4.h"

#include <cmath>
#include <cstdio>

namespace
{
// Each angle is widened to f64, passed through std::sin or std::cos, and the result narrowed back
// to f32.
f32 SinF(f32 a) { return static_cast<f32>(std::sin(static_cast<f64>(a))); }
f32 CosF(f32 a) { return static_cast<f32>(std::cos(static_cast<f64>(a))); }

// The tolerance is absolute, not relative. Near 1000 one f32 step is about 6e-5, which is above
// EPSILON, so values there compare equal only when their bits match.
bool Near(f32 a, f32 b)
{
	return std::fabs(a - b) < EPSILON;
}

// Determinant of a 3x3 block, expanded along its first row.
f32 Det3(f32 a, f32 b, f32 c, f32 d, f32 e, f32 f, f32 g, f32 h, f32 i)
{
	return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}
}  // namespace

// ------------------------------------------------------------------ Vector4

Vector4::Vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
Vector4::Vector4(Vector4 const& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
Vector4::Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

Vector4& Vector4::operator=(Vector4 const& v)
{
	x = v.x;
	y = v.y;
	z = v.z;
	w = v.w;
	return *this;
}

Vector4 Vector4::operator-() { return Vector4(-x, -y, -z, -w); }
Vector4 Vector4::operator+(Vector4 const& u) { return Vector4(x + u.x, y + u.y, z + u.z, w + u.w); }
Vector4 Vector4::operator-(Vector4 const& u) { return Vector4(x - u.x, y - u.y, z - u.z, w - u.w); }
Vector4 Vector4::operator*(float s) { return Vector4(x * s, y * s, z * s, w * s); }

// Multiplies by one reciprocal instead of dividing four times. An s of 0 yields infinite or NaN
// components; there is no check.
Vector4 Vector4::operator/(float s)
{
	f32 inv = 1.0f / s;
	return Vector4(x * inv, y * inv, z * inv, w * inv);
}

// The compound forms build the result with the binary operator and assign it back, so both share
// one arithmetic path.
Vector4& Vector4::operator+=(Vector4 const& u) { return *this = *this + u; }
Vector4& Vector4::operator-=(Vector4 const& u) { return *this = *this - u; }
Vector4& Vector4::operator*=(float s) { return *this = *this * s; }
Vector4& Vector4::operator/=(float s) { return *this = *this / s; }

// Each component is compared with Near, so equality is not transitive: a == b and b == c do not
// imply a == c.
bool Vector4::operator==(Vector4 const& u) const
{
	return Near(x, u.x) && Near(y, u.y) && Near(z, u.z) && Near(w, u.w);
}

bool Vector4::operator!=(Vector4 const& u) const { return !(*this == u); }

// Dot leaves out w but Length and LengthSq include it. For (1, 0, 0, 1) Dot with itself is 1 while
// LengthSq is 2.
f32 Vector4::Dot(Vector4 const& u) const
{
	return x * u.x + y * u.y + z * u.z;
}

// Right-handed: (1, 0, 0) crossed with (0, 1, 0) gives (0, 0, 1). Both inputs' w are ignored.
Vector4 Vector4::Cross(Vector4 const& u)
{
	return Vector4(y * u.z - z * u.y, z * u.x - x * u.z, x * u.y - y * u.x, 0.0f);
}

f32 Vector4::Length() const
{
	return static_cast<f32>(std::sqrt(static_cast<f64>(LengthSq())));
}

f32 Vector4::LengthSq() const
{
	return x * x + y * y + z * z + w * w;
}

Vector4& Vector4::Normalize()
{
	f32 len = Length();
	// A vector shorter than EPSILON keeps its components rather than being divided by a tiny
	// length. All four components are scaled, so (3, 0, 0, 4) becomes (0.6, 0, 0, 0.8), which is
	// not unit in x, y, z.
	if (len > -EPSILON && len < EPSILON)
		return *this;
	x /= len;
	y /= len;
	z /= len;
	w /= len;
	return *this;
}

// Sets w to 0, unlike Point4::Zero, which sets w to 1.
Vector4& Vector4::Zero()
{
	x = y = z = w = 0.0f;
	return *this;
}

void Vector4::Print() const
{
	std::printf("%5.3f, %5.3f, %5.3f, %5.3f\n", x, y, z, w);
}

// ------------------------------------------------------------------- Point4

Point4::Point4() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
Point4::Point4(Point4 const& p) : x(p.x), y(p.y), z(p.z), w(p.w) {}
Point4::Point4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

Point4& Point4::operator=(Point4 const& p)
{
	x = p.x;
	y = p.y;
	z = p.z;
	w = p.w;
	return *this;
}

Point4 Point4::operator-() { return Point4(-x, -y, -z, -w); }
// With both w equal to 1, the difference has w 0, the form the Matrix4 products treat as a
// direction.
Vector4 Point4::operator-(Point4 const& q) { return Vector4(x - q.x, y - q.y, z - q.z, w - q.w); }
// w is added too, so a point with w 1 plus a vector with w 0 keeps w 1.
Point4 Point4::operator+(Vector4 const& v) { return Point4(x + v.x, y + v.y, z + v.z, w + v.w); }
Point4 Point4::operator-(Vector4 const& v) { return Point4(x - v.x, y - v.y, z - v.z, w - v.w); }
Point4& Point4::operator+=(Vector4 const& v) { return *this = *this + v; }
Point4& Point4::operator-=(Vector4 const& v) { return *this = *this - v; }

bool Point4::operator==(Point4 const& q) const
{
	return Near(x, q.x) && Near(y, q.y) && Near(z, q.z) && Near(w, q.w);
}

bool Point4::operator!=(Point4 const& q) const { return !(*this == q); }

Point4& Point4::Zero()
{
	x = y = z = 0.0f;
	w = 1.0f;
	return *this;
}

void Point4::Print() const
{
	std::printf("%5.3f, %5.3f, %5.3f, %5.3f\n", x, y, z, w);
}

// ------------------------------------------------------------------ Matrix4

Matrix4::Matrix4()
{
	// Starts from all zeros. The builders below call Identity themselves before filling entries.
	Zero();
}

Matrix4::Matrix4(Matrix4 const& n)
{
	*this = n;
}

Matrix4::Matrix4(float m00, float m01, float m02, float m03,
                 float m10, float m11, float m12, float m13,
                 float m20, float m21, float m22, float m23,
                 float m30, float m31, float m32, float m33)
	: m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
{
}

Matrix4& Matrix4::operator=(Matrix4 const& n)
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			m[r][c] = n.m[r][c];
	return *this;
}

Matrix4 Matrix4::operator+(Matrix4 const& n)
{
	Matrix4 o;
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			o.m[r][c] = m[r][c] + n.m[r][c];
	return o;
}

Matrix4 Matrix4::operator-(Matrix4 const& n)
{
	Matrix4 o;
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			o.m[r][c] = m[r][c] - n.m[r][c];
	return o;
}

// Row-by-column product. In (A * B) * v, B acts on v first, so a product of builders applies its
// right-most factor first.
Matrix4 Matrix4::operator*(Matrix4 const& n)
{
	Matrix4 o;
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			o.m[r][c] = m[r][0] * n.m[0][c] + m[r][1] * n.m[1][c] + m[r][2] * n.m[2][c]
			          + m[r][3] * n.m[3][c];
	return o;
}

Vector4 Matrix4::operator*(Vector4 const& v)
{
	f32 o[4];
	for (int r = 0; r < 4; ++r)
		o[r] = m[r][0] * v.x + m[r][1] * v.y + m[r][2] * v.z + m[r][3] * v.w;
	return Vector4(o[0], o[1], o[2], o[3]);
}

// The result keeps the w the matrix produces. After Matrix4Perspective that w holds -z, and the
// caller must divide by it.
Point4 Matrix4::operator*(Point4 const& p)
{
	f32 o[4];
	for (int r = 0; r < 4; ++r)
		o[r] = m[r][0] * p.x + m[r][1] * p.y + m[r][2] * p.z + m[r][3] * p.w;
	return Point4(o[0], o[1], o[2], o[3]);
}

Matrix4 Matrix4::operator*(float s)
{
	Matrix4 o;
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			o.m[r][c] = m[r][c] * s;
	return o;
}

Matrix4 Matrix4::operator/(float s)
{
	return *this * (1.0f / s);
}

Matrix4& Matrix4::operator+=(Matrix4 const& n) { return *this = *this + n; }
Matrix4& Matrix4::operator-=(Matrix4 const& n) { return *this = *this - n; }
// Multiplies on the right: after M *= N, N is the transform applied to vectors first.
Matrix4& Matrix4::operator*=(Matrix4 const& n) { return *this = *this * n; }
Matrix4& Matrix4::operator*=(float s) { return *this = *this * s; }
Matrix4& Matrix4::operator/=(float s) { return *this = *this / s; }

bool Matrix4::operator==(Matrix4 const& n) const
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			if (!Near(m[r][c], n.m[r][c]))
				return false;
	return true;
}

bool Matrix4::operator!=(Matrix4 const& n) const { return !(*this == n); }

Matrix4& Matrix4::Identity()
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			m[r][c] = (r == c) ? 1.0f : 0.0f;
	return *this;
}

Matrix4& Matrix4::Zero()
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			m[r][c] = 0.0f;
	return *this;
}

void Matrix4::Print() const
{
	std::printf("--------------------------\n");
	for (int r = 0; r < 4; ++r)
		std::printf("%5.3f %5.3f %5.3f %5.3f\n", m[r][0], m[r][1], m[r][2], m[r][3]);
	std::printf("--------------------------\n");
}

// --------------------------------------------------------- matrix builders

Matrix4 Matrix4Scale(f32 const& sx, f32 const& sy, f32 const& sz)
{
	// Row and column 3 stay as in the identity, so w passes through unchanged.
	Matrix4 o;
	o.Identity();
	o.m[0][0] = sx;
	o.m[1][1] = sy;
	o.m[2][2] = sz;
	return o;
}

Matrix4 Matrix4Scale(Point4 const& p) { return Matrix4Scale(p.x, p.y, p.z); }
Matrix4 Matrix4Scale(Vector4 const& v) { return Matrix4Scale(v.x, v.y, v.z); }

Matrix4 Matrix4Translate(f32 const& x, f32 const& y, f32 const& z)
{
	Matrix4 o;
	o.Identity();
	// Translation sits in column 3, so it is weighted by w. Translate(2, 0, 0) maps Point4(1, 1,
	// 1, 1) to (3, 1, 1, 1), but leaves Vector4(1, 1, 1, 0) unchanged.
	o.m[0][3] = x;
	o.m[1][3] = y;
	o.m[2][3] = z;
	return o;
}

Matrix4 Matrix4Translate(Point4 const& p) { return Matrix4Translate(p.x, p.y, p.z); }
Matrix4 Matrix4Translate(Vector4 const& v) { return Matrix4Translate(v.x, v.y, v.z); }

// A positive angle turns y toward z: at pi/2, (0, 1, 0) maps to (0, 0, 1).
Matrix4 Matrix4RotationX(f32 const& angle)
{
	f32     c = CosF(angle), s = SinF(angle);
	Matrix4 o;
	o.Identity();
	o.m[1][1] = c;
	o.m[1][2] = -s;
	o.m[2][1] = s;
	o.m[2][2] = c;
	return o;
}

// A positive angle turns z toward x: at pi/2, (0, 0, 1) maps to (1, 0, 0).
Matrix4 Matrix4RotationY(f32 const& angle)
{
	f32     c = CosF(angle), s = SinF(angle);
	Matrix4 o;
	o.Identity();
	o.m[0][0] = c;
	o.m[0][2] = s;
	o.m[2][0] = -s;
	o.m[2][2] = c;
	return o;
}

// A positive angle turns x toward y: at pi/2, (1, 0, 0) maps to (0, 1, 0).
Matrix4 Matrix4RotationZ(f32 const& angle)
{
	f32     c = CosF(angle), s = SinF(angle);
	Matrix4 o;
	o.Identity();
	o.m[0][0] = c;
	o.m[0][1] = -s;
	o.m[1][0] = s;
	o.m[1][1] = c;
	return o;
}

Matrix4 Matrix4RotationAxis(Vector4& axis, f32 const& angle)
{
	Matrix4 o;
	o.Identity();
	// Length and Normalize include w, so the axis needs w 0 for x, y, z to come out unit length.
	f32 len = axis.Length();
	if (len > -EPSILON && len < EPSILON)
		return o;

	axis.Normalize();
	f32 x = axis.x, y = axis.y, z = axis.z;
	f32 c = CosF(angle), s = SinF(angle);
	f32 t = 1.0f - c;

	o.m[0][0] = t * x * x + c;
	o.m[0][1] = -s * z + t * x * y;
	o.m[0][2] = s * y + t * x * z;
	o.m[1][0] = s * z + t * x * y;
	o.m[1][1] = t * y * y + c;
	o.m[1][2] = -s * x + t * y * z;
	o.m[2][0] = -s * y + t * x * z;
	o.m[2][1] = s * x + t * y * z;
	o.m[2][2] = t * z * z + c;
	return o;
}

Matrix4 Matrix4Basis(Vector4& a, Vector4& b, Vector4& c)
{
	// Normalising only rescales each vector; it does not make them perpendicular, so the block is
	// a rotation only if the caller passes perpendicular vectors.
	a.Normalize();
	b.Normalize();
	c.Normalize();
	Matrix4 o;
	o.Identity();
	o.m[0][0] = a.x;
	o.m[1][0] = a.y;
	o.m[2][0] = a.z;
	o.m[0][1] = b.x;
	o.m[1][1] = b.y;
	o.m[2][1] = b.z;
	o.m[0][2] = c.x;
	o.m[1][2] = c.y;
	o.m[2][2] = c.z;
	return o;
}

Matrix4 Matrix4Transpose(Matrix4 const& m)
{
	Matrix4 o;
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			o.m[r][c] = m.m[c][r];
	return o;
}

f32 Matrix4Determinant(Matrix4 const& m)
{
	const f32(*a)[4] = m.m;
	// d0 to d3 are the minors of row 0. They are combined with alternating signs, so the identity
	// gives 1 * d0 = 1.
	f32 d0 = Det3(a[1][1], a[1][2], a[1][3], a[2][1], a[2][2], a[2][3], a[3][1], a[3][2], a[3][3]);
	f32 d1 = Det3(a[1][0], a[1][2], a[1][3], a[2][0], a[2][2], a[2][3], a[3][0], a[3][2], a[3][3]);
	f32 d2 = Det3(a[1][0], a[1][1], a[1][3], a[2][0], a[2][1], a[2][3], a[3][0], a[3][1], a[3][3]);
	f32 d3 = Det3(a[1][0], a[1][1], a[1][2], a[2][0], a[2][1], a[2][2], a[3][0], a[3][1], a[3][2]);
	return a[0][0] * d0 - a[0][1] * d1 + a[0][2] * d2 - a[0][3] * d3;
}

Matrix4 Matrix4LookAt(Point4 const& eye, Point4 const& target, Vector4 const& up)
{
	Point4  e = eye;
	// f points from target to eye, so the camera looks along -f, the view's -z.
	Vector4 f = e - target;
	f.Normalize();
	Vector4 u = up;  // the caller's up stays as it is
	// up is normalised but not made perpendicular to f. If up is parallel to f, s is zero and
	// Normalize leaves it zero.
	u.Normalize();
	Vector4 s = u.Cross(f);
	s.Normalize();

	// Basis puts s, u and f in columns; transposing makes them rows, so r maps world directions
	// onto the camera axes. t first moves the eye to the origin. Example: eye (0, 0, 5), target at
	// the origin, up (0, 1, 0) give s = (1, 0, 0) and r = identity, so the target lands at (0, 0,
	// -5).
	Matrix4 r = Matrix4Transpose(Matrix4Basis(s, u, f));
	Matrix4 t = Matrix4Translate(-e);
	return r * t;
}

Matrix4 Matrix4Orthographic(f32 const& width, f32 const& height, f32 const& nearZ, f32 const& farZ)
{
	Matrix4 o;
	o.Identity();
	// x from -width/2 to width/2 maps to -1 to 1. z = -nearZ maps to -1 and z = -farZ to 1.
	o.m[0][0] = 2.0f / width;
	o.m[1][1] = 2.0f / height;
	o.m[2][2] = -2.0f / (farZ - nearZ);
	o.m[2][3] = -(farZ + nearZ) / (farZ - nearZ);
	return o;
}

Matrix4 Matrix4Perspective(f32 const& fovDeg, f32 const& aspect, f32 const& nearZ, f32 const& farZ)
{
	// pi as the f32 just below it, divided first and multiplied second.
	f32 half = fovDeg / 360.0f * 3.1415925f;
	f32 t    = static_cast<f32>(std::tan(static_cast<f64>(half)));

	Matrix4 o;
	o.Identity();
	// t is the tangent of half of fovDeg, and it scales y directly, so fovDeg is the vertical
	// angle. At 90 degrees t is about 1, giving m11 about 1 and m00 about 1 / aspect.
	o.m[0][0] = 1.0f / (t * aspect);
	o.m[1][1] = 1.0f / t;
	o.m[2][2] = -(nearZ + farZ) / (farZ - nearZ);
	o.m[2][3] = -(2.0f * nearZ * farZ) / (farZ - nearZ);
	// Copies -z into w. After the divide by w, z = -nearZ gives -1 and z = -farZ gives 1.
	o.m[3][2] = -1.0f;
	o.m[3][3] = 0.0f;
	return o;
}

Matrix4 Matrix4AffineInverse(Matrix4 const& m)
{
	f32 tx = m.m[0][3], ty = m.m[1][3], tz = m.m[2][3];

	Matrix4 o;
	for (int c = 0; c < 3; ++c)
	{
		// Column c of the 3x3 block is divided by its squared length and kept in place. For
		// perpendicular columns, this is the inverse's block transposed. A zero column gives len2
		// = 0 and divides by zero.
		f32 len2 = m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c];
		for (int r = 0; r < 3; ++r)
			o.m[r][c] = m.m[r][c] / len2;
	}
	for (int r = 0; r < 3; ++r)
		o.m[r][3] = 0.0f;
	for (int c = 0; c < 3; ++c)
		o.m[3][c] = -(tx * o.m[0][c] + ty * o.m[1][c] + tz * o.m[2][c]);
	o.m[3][3] = 1.0f;
	return o;
}
