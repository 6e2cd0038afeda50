// Homogeneous 3-D points, vectors and 4x4 matrices for the renderer's camera.
// Every member is defined out of line so each one has an exported symbol.
// Matrices are row-major and act on column vectors (translation in column 3).
#pragma once

#include "RKTypes.h"

// Tolerance of the equality operators and of normalisation.
constexpr f32 EPSILON = 1e-5f;

struct Point4;

struct Vector4
{
	f32 x, y, z, w;

	Vector4();
	Vector4(Vector4 const& v);
	Vector4(float x, float y, float z, float w);
	Vector4& operator=(Vector4 const& v);

	Vector4 operator-();
	Vector4 operator+(Vector4 const& u);
	Vector4 operator-(Vector4 const& u);
	Vector4 operator*(float s);
	Vector4 operator/(float s);
	Vector4& operator+=(Vector4 const& u);
	Vector4& operator-=(Vector4 const& u);
	Vector4& operator*=(float s);
	Vector4& operator/=(float s);
	bool operator==(Vector4 const& u) const;
	bool operator!=(Vector4 const& u) const;

	f32 Dot(Vector4 const& u) const;        // x, y, z only
	Vector4 Cross(Vector4 const& u);        // w of the result is 0
	f32 Length() const;                     // all four components
	f32 LengthSq() const;
	Vector4& Normalize();                   // no change when shorter than EPSILON
	Vector4& Zero();
	void Print() const;
};

struct Point4
{
	f32 x, y, z, w;

	Point4();                               // (0, 0, 0, 1)
	Point4(Point4 const& p);
	Point4(float x, float y, float z, float w);
	Point4& operator=(Point4 const& p);

	Point4 operator-();                     // flips w too
	Vector4 operator-(Point4 const& q);
	Point4 operator+(Vector4 const& v);
	Point4 operator-(Vector4 const& v);
	Point4& operator+=(Vector4 const& v);
	Point4& operator-=(Vector4 const& v);
	bool operator==(Point4 const& q) const;
	bool operator!=(Point4 const& q) const;

	Point4& Zero();
	void Print() const;
};

struct Matrix4
{
	f32 m[4][4];

	Matrix4();                              // all zeros, not the identity
	Matrix4(Matrix4 const& n);
	Matrix4(float m00, float m01, float m02, float m03,
	        float m10, float m11, float m12, float m13,
	        float m20, float m21, float m22, float m23,
	        float m30, float m31, float m32, float m33);
	Matrix4& operator=(Matrix4 const& n);

	Matrix4 operator+(Matrix4 const& n);
	Matrix4 operator-(Matrix4 const& n);
	Matrix4 operator*(Matrix4 const& n);
	Vector4 operator*(Vector4 const& v);
	Point4 operator*(Point4 const& p);      // no division by w
	Matrix4 operator*(float s);
	Matrix4 operator/(float s);
	Matrix4& operator+=(Matrix4 const& n);
	Matrix4& operator-=(Matrix4 const& n);
	Matrix4& operator*=(Matrix4 const& n);
	Matrix4& operator*=(float s);
	Matrix4& operator/=(float s);
	bool operator==(Matrix4 const& n) const;
	bool operator!=(Matrix4 const& n) const;

	Matrix4& Identity();
	Matrix4& Zero();
	void Print() const;
};

// Matrix builders (engine-internal, not exported).
Matrix4 Matrix4Scale(f32 const& sx, f32 const& sy, f32 const& sz);
Matrix4 Matrix4Scale(Point4 const& p);
Matrix4 Matrix4Scale(Vector4 const& v);
Matrix4 Matrix4Translate(f32 const& x, f32 const& y, f32 const& z);
Matrix4 Matrix4Translate(Point4 const& p);
Matrix4 Matrix4Translate(Vector4 const& v);
Matrix4 Matrix4RotationX(f32 const& angle);
Matrix4 Matrix4RotationY(f32 const& angle);
Matrix4 Matrix4RotationZ(f32 const& angle);
// Normalises axis in place (unless it is shorter than EPSILON: identity).
Matrix4 Matrix4RotationAxis(Vector4& axis, f32 const& angle);
// Normalises a, b and c in place; they become the columns of the 3x3 block.
Matrix4 Matrix4Basis(Vector4& a, Vector4& b, Vector4& c);
Matrix4 Matrix4Transpose(Matrix4 const& m);
f32     Matrix4Determinant(Matrix4 const& m);
Matrix4 Matrix4LookAt(Point4 const& eye, Point4 const& target, Vector4 const& up);
Matrix4 Matrix4Orthographic(f32 const& width, f32 const& height, f32 const& nearZ, f32 const& farZ);
Matrix4 Matrix4Perspective(f32 const& fovDeg, f32 const& aspect, f32 const& nearZ, f32 const& farZ);
// Inverse of a rotation/scale/translation matrix, laid out transposed
// (translation in the bottom row).
Matrix4 Matrix4AffineInverse(Matrix4 const& m);
