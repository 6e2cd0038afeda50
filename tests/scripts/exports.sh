#!/usr/bin/env bash
# The program exports by name exactly the engine's interface: 210 functions
# (the RK functions and the members of Point4, Vector4, Matrix4) and five
# globals. Names the program carries only because a library it loads defines
# them too (copy relocations, weak inline functions), and the few that every
# program has, do not count.
# Arguments: <source dir> <build dir>.
set -euo pipefail
export LC_ALL=C
build_dir="$2"
program="$build_dir/GloamWend"
if [ ! -x "$program" ]; then
	echo "no program at $program"
	exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/expected" <<'LIST'
Matrix4::Identity()
Matrix4::Matrix4()
Matrix4::Matrix4(Matrix4 const&)
Matrix4::Matrix4(float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float)
Matrix4::Print() const
Matrix4::Zero()
Matrix4::operator!=(Matrix4 const&) const
Matrix4::operator*(Matrix4 const&)
Matrix4::operator*(Point4 const&)
Matrix4::operator*(Vector4 const&)
Matrix4::operator*(float)
Matrix4::operator*=(Matrix4 const&)
Matrix4::operator*=(float)
Matrix4::operator+(Matrix4 const&)
Matrix4::operator+=(Matrix4 const&)
Matrix4::operator-(Matrix4 const&)
Matrix4::operator-=(Matrix4 const&)
Matrix4::operator/(float)
Matrix4::operator/=(float)
Matrix4::operator=(Matrix4 const&)
Matrix4::operator==(Matrix4 const&) const
Point4::Point4()
Point4::Point4(Point4 const&)
Point4::Point4(float, float, float, float)
Point4::Print() const
Point4::Zero()
Point4::operator!=(Point4 const&) const
Point4::operator+(Vector4 const&)
Point4::operator+=(Vector4 const&)
Point4::operator-()
Point4::operator-(Point4 const&)
Point4::operator-(Vector4 const&)
Point4::operator-=(Vector4 const&)
Point4::operator=(Point4 const&)
Point4::operator==(Point4 const&) const
RKACos
RKASin
RKATan
RKAnimatedCircleToStaticCircle
RKAnimatedCircleToStaticLineSegment
RKAnimatedPointToStaticCircle
RKAnimatedPointToStaticLineSegment
RKCalcDistCircleToCircle
RKCalcDistCircleToRect
RKCalcDistPointToCircle
RKCalcDistPointToConvexPoly
RKCalcDistPointToLineSeg
RKCalcDistPointToRect
RKCalcDistRectToRect
RKClamp
RKCos
RKDegToRad
RKFrameRateControllerEnd
RKFrameRateControllerGetFrameCount
RKFrameRateControllerGetFrameTime
RKFrameRateControllerInit
RKFrameRateControllerReset
RKFrameRateControllerStart
RKGetWindowHeight
RKGetWindowWidth
RKGfxAxis
RKGfxBox
RKGfxColInterp
RKGfxCone
RKGfxCreateFont
RKGfxDestroyFont
RKGfxEnd
RKGfxExit
RKGfxGetCamPosition
RKGfxGetWinMaxX
RKGfxGetWinMaxY
RKGfxGetWinMinX
RKGfxGetWinMinY
RKGfxInit
RKGfxLine
RKGfxMeshDraw
RKGfxMeshEnd
RKGfxMeshFree
RKGfxMeshStart
RKGfxPoint
RKGfxPrint
RKGfxQuad
RKGfxReset
RKGfxSaveTextureToFile
RKGfxSetBackgroundColor
RKGfxSetBlendColor
RKGfxSetBlendMode
RKGfxSetCamPosition
RKGfxSetPosition
RKGfxSetRenderMode
RKGfxSetTextureMode
RKGfxSetTintColor
RKGfxSetTransform
RKGfxSetTransform3D
RKGfxSetTransparency
RKGfxSphere
RKGfxStart
RKGfxTextureInitialize
RKGfxTextureLoad
RKGfxTextureLoadFromMemory
RKGfxTextureSet
RKGfxTextureUnload
RKGfxTri
RKGfxTriAdd
RKGfxTriListInitialize
RKGfxVertexAdd
RKInRange
RKInputCheckCurr
RKInputCheckPrev
RKInputCheckReleased
RKInputCheckTriggered
RKInputExit
RKInputGetCursorPosition
RKInputGetCursorPositionDelta
RKInputInit
RKInputReset
RKInputShowCursor
RKInputUpdate
RKIsPowOf2
RKLogBase2
RKMax
RKMin
RKMtx33Concat
RKMtx33Determinant
RKMtx33GetCol
RKMtx33GetRow
RKMtx33Identity
RKMtx33InvTranspose
RKMtx33Inverse
RKMtx33MultVec
RKMtx33MultVecArray
RKMtx33MultVecArraySR
RKMtx33MultVecSR
RKMtx33Orthogonalize
RKMtx33Rot
RKMtx33RotDeg
RKMtx33Scale
RKMtx33ScaleApply
RKMtx33SetCol
RKMtx33SetRow
RKMtx33Trans
RKMtx33TransApply
RKMtx33Transpose
RKNextPowOf2
RKRadToDeg
RKReflectAnimatedCircleOnStaticCircle
RKReflectAnimatedCircleOnStaticLineSegment
RKReflectAnimatedPointOnStaticCircle
RKReflectAnimatedPointOnStaticLineSegment
RKSin
RKStaticPointToStaticLineSegment
RKSysDoesWindowExist
RKSysExit
RKSysFrameEnd
RKSysFrameStart
RKSysGetWindowHandle
RKSysInit
RKSysReset
RKSysSetWindowTitle
RKSysUpdate
RKTan
RKTestCircleToCircle
RKTestCircleToRect
RKTestPointToCircle
RKTestPointToRect
RKTestRectToRect
RKToogleFullScreen
RKVec2Add
RKVec2CrossProductMag
RKVec2Distance
RKVec2DotProduct
RKVec2FromAngle
RKVec2Length
RKVec2Lerp
RKVec2Neg
RKVec2Normalize
RKVec2Project
RKVec2ProjectPerp
RKVec2Scale
RKVec2ScaleAdd
RKVec2ScaleSub
RKVec2Set
RKVec2SquareDistance
RKVec2SquareLength
RKVec2Sub
RKVec2Test
RKVec2Zero
RKWrap
Vector4::Cross(Vector4 const&)
Vector4::Dot(Vector4 const&) const
Vector4::Length() const
Vector4::LengthSq() const
Vector4::Normalize()
Vector4::Print() const
Vector4::Vector4()
Vector4::Vector4(Vector4 const&)
Vector4::Vector4(float, float, float, float)
Vector4::Zero()
Vector4::operator!=(Vector4 const&) const
Vector4::operator*(float)
Vector4::operator*=(float)
Vector4::operator+(Vector4 const&)
Vector4::operator+=(Vector4 const&)
Vector4::operator-()
Vector4::operator-(Vector4 const&)
Vector4::operator-=(Vector4 const&)
Vector4::operator/(float)
Vector4::operator/=(float)
Vector4::operator=(Vector4 const&)
Vector4::operator==(Vector4 const&) const
gRKSysAppActive
gRKWinMaxX
gRKWinMaxY
gRKWinMinX
gRKWinMinY
LIST
if [ "$(wc -l < "$work/expected")" -ne 215 ]; then
	echo "the expected list must hold 210 functions and 5 globals"
	exit 1
fi

defined() { nm -D --defined-only "$1" | awk 'NF == 3 { sub(/@.*/, "", $3); print $3 }' | sort -u; }

defined "$program" > "$work/program"
: > "$work/libraries"
for library in $(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'); do
	defined "$library" >> "$work/libraries"
done
sort -u -o "$work/libraries" "$work/libraries"
printf '%s\n' main _init _fini _edata _end __bss_start __data_start data_start _IO_stdin_used \
	| sort -u > "$work/toolchain"

comm -23 "$work/program" "$work/libraries" | comm -23 - "$work/toolchain" > "$work/own"
c++filt < "$work/own" | sort -u > "$work/exported"

status=0
if ! diff -u "$work/expected" "$work/exported" > "$work/diff"; then
	echo "exported names differ from the engine interface (- missing, + extra):"
	grep -E '^[-+][^-+]' "$work/diff" || true
	status=1
fi

# the five globals are data, everything else code
for global in gRKSysAppActive gRKWinMinX gRKWinMaxX gRKWinMinY gRKWinMaxY; do
	if ! nm -D --defined-only "$program" | grep -qE " [BD] $global\$"; then
		echo "$global is not exported as data"
		status=1
	fi
done
if nm -D --defined-only "$program" | grep -qE ' [BDV] RK'; then
	echo "an RK name is exported as data"
	status=1
fi
exit $status
