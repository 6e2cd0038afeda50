// The renderer keeps a frame's mesh draws and leaves out the pixels that a
// later opaque picture covers: what the frame shows must be what drawing
// everything in order shows, with fewer fragments.
#include "GfxTestSupport.h"

using namespace gfxtest;

namespace
{
// One row of four texels, each a 200-pixel band across the 800 by 600 view:
// opaque black, half-transparent black, transparent, opaque black.
const u8 kMaskTexels[16] = {0, 0, 0, 255, 0, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 255};

constexpr GLuint kScreen = 800 * 600;

class DrawQueue : public Renderer
{
protected:
	void SetUp() override
	{
		Renderer::SetUp();
		mMask   = RKGfxTextureLoadFromMemory(const_cast<u8*>(kMaskTexels), 4, 1);
		mRed    = UnitSquare(0xFFFF0000);
		mGreen  = UnitSquare(0xFF00FF00);
		mWhite  = UnitSquare(0xFFFFFFFF);
		glGenQueries(1, &mQuery);
	}
	void TearDown() override
	{
		glDeleteQueries(1, &mQuery);
		RKGfxMeshFree(mRed);
		RKGfxMeshFree(mGreen);
		RKGfxMeshFree(mWhite);
		RKGfxTextureUnload(mMask);
		Renderer::TearDown();
	}

	void DrawColour(RKGfxVertexList* pSquare, u32 blend, f32 x, f32 y, f32 w, f32 h)
	{
		RKGfxSetRenderMode(RK_GFX_RM_COLOR);
		RKGfxSetBlendMode(blend);
		RKMtx33 place = Placement(x, y, w, h);
		RKGfxSetTransform(&place);
		RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	}
	// the mask over the whole view, blended at the given opacity
	void DrawMask(f32 opacity)
	{
		RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
		RKGfxSetBlendMode(RK_GFX_BM_BLEND);
		RKGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
		RKGfxSetBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
		RKGfxTextureSet(mMask, 0.0f, 0.0f);
		RKGfxSetTransparency(opacity);
		RKMtx33 place = Placement(0, 0, 800, 600);
		RKGfxSetTransform(&place);
		RKGfxMeshDraw(mWhite, RK_GFX_MDM_TRIANGLES);
	}
	// fragments written while `draw` runs and the renderer draws what it kept
	template <typename Draw>
	GLuint Fragments(Draw draw)
	{
		glBeginQuery(GL_SAMPLES_PASSED, mQuery);
		draw();
		RKGfxFlush();
		glEndQuery(GL_SAMPLES_PASSED);
		GLuint samples = 0;
		glGetQueryObjectuiv(mQuery, GL_QUERY_RESULT, &samples);
		return samples;
	}

	RKGfxTexture*    mMask  = nullptr;
	RKGfxVertexList* mRed   = nullptr;
	RKGfxVertexList* mGreen = nullptr;
	RKGfxVertexList* mWhite = nullptr;
	GLuint           mQuery = 0;
};
}  // namespace

// A red background, the mask over it, a green square on the last opaque band.
// Opaque, the mask hides the background in its two opaque bands, which are
// then not shaded at all; under its half-transparent and transparent bands
// the background is shaded and mixed as before, and the square drawn after it
// shows. At half opacity (the tutorial's mask) nothing is opaque: everything
// is shaded, in order.
TEST_F(DrawQueue, PixelsUnderAnOpaqueMaskAreLeftOutAndEveryOtherPixelIsAsBefore)
{
	struct Case
	{
		const char* what;
		f32         maskOpacity;
		Rgba        opaqueBand, halfBand, clearBand, square;
		GLuint      fragments;
	};
	const Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
	const Case cases[] = {
	    // the background only under the two bands that let it through; the
	    // mask everywhere; the square
	    {"opaque mask", 1.0f, black, {127, 0, 0, 255}, red, green, kScreen / 2 + kScreen + 100 * 100},
	    // background, mask, square, each whole
	    {"half-transparent mask", 0.5f, {128, 0, 0, 255}, {191, 0, 0, 255}, red, green, 2 * kScreen + 100 * 100},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		RKGfxEnd();
		RKGfxSetBackgroundColor(0, 0, 1);
		RKGfxStart();
		const GLuint fragments = Fragments([&] {
			DrawColour(mRed, RK_GFX_BM_BLEND, 0, 0, 800, 600);
			DrawMask(c.maskOpacity);
			DrawColour(mGreen, RK_GFX_BM_BLEND, 300, 0, 100, 100);
		});
		EXPECT_EQ(fragments, c.fragments);
		ExpectColor(Pixel(100, 300), c.opaqueBand, 1);
		ExpectColor(Pixel(300, 300), c.halfBand, 1);
		ExpectColor(Pixel(500, 300), c.clearBand, 0);
		ExpectColor(Pixel(700, 300), c.square, 0);
		ExpectColor(Pixel(620, 300), c.opaqueBand, 1);
	}
	SaveFrame("draw_queue_mask");
}

// An unblended picture hides everything drawn before it, whatever its alpha;
// and draws kept after a flush in the same frame (text is drawn at once, so
// it flushes what was kept) still paint over what the earlier flush left.
TEST_F(DrawQueue, DrawsAfterAFlushPaintOverWhatAnEarlierFlushLeft)
{
	RKGfxEnd();
	RKGfxSetBackgroundColor(0, 0, 1);
	RKGfxStart();
	const GLuint first = Fragments([&] {
		DrawMask(1.0f);
		DrawColour(mRed, RK_GFX_BM_NONE, 0, 0, 800, 600);
	});
	EXPECT_EQ(first, kScreen);  // the mask under the red is never shaded
	ExpectColor(Pixel(100, 300), {255, 0, 0, 255}, 0);

	const GLuint second = Fragments([&] {
		DrawColour(mWhite, RK_GFX_BM_NONE, 0, 0, 800, 600);
		DrawMask(1.0f);
		DrawColour(mGreen, RK_GFX_BM_BLEND, 100, 0, 100, 100);
	});
	EXPECT_EQ(second, kScreen / 2 + kScreen + 100 * 100);
	ExpectColor(Pixel(100, 300), {0, 0, 0, 255}, 0);
	ExpectColor(Pixel(300, 300), {127, 127, 127, 255}, 1);
	ExpectColor(Pixel(420, 300), {255, 255, 255, 255}, 0);
	ExpectColor(Pixel(500, 300), {0, 255, 0, 255}, 0);
	ExpectColor(Pixel(700, 300), {0, 0, 0, 255}, 0);
}

namespace
{
std::vector<const RKGfxTexture*> gDrawnWith;
void NoteDraw(const RKGfxDrawFacts& facts, bool after)
{
	if (!after)
		gDrawnWith.push_back(facts.texture);
}
}  // namespace

// A texture unloaded after it was set is forgotten with it: the next draw
// reads nothing of the freed texture (AddressSanitizer would say so) and is
// named by no texture; one unloaded after another was set leaves that
// other's name on the draws that sample it.
TEST_F(DrawQueue, AnUnloadedTextureIsNotNamedByTheDrawsAfterIt)
{
	static const u8 kTexel[4] = {0, 0, 255, 255};
	struct Case
	{
		const char* what;
		bool        goneSetLast;
	};
	const Case cases[] = {
	    {"unloaded after it was set", true},
	    {"unloaded after the mask was set", false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		RKGfxTexture* gone = RKGfxTextureLoadFromMemory(const_cast<u8*>(kTexel), 1, 1);
		BeginMode(RK_GFX_RM_TEXTURE);
		if (c.goneSetLast)
		{
			RKGfxTextureSet(mMask, 0.0f, 0.0f);
			RKGfxTextureSet(gone, 0.0f, 0.0f);
		}
		else
		{
			RKGfxTextureSet(gone, 0.0f, 0.0f);
			RKGfxTextureSet(mMask, 0.0f, 0.0f);
		}
		RKGfxTextureUnload(gone);

		gDrawnWith.clear();
		RKGfxObserveDraws(NoteDraw);
		RKGfxSetBlendMode(RK_GFX_BM_NONE);
		RKMtx33 place = Placement(0, 0, 800, 600);
		RKGfxSetTransform(&place);
		RKGfxMeshDraw(mWhite, RK_GFX_MDM_TRIANGLES);
		DrawColour(mGreen, RK_GFX_BM_NONE, 300, 0, 100, 100);
		RKGfxFlush();
		RKGfxObserveDraws(nullptr);

		const RKGfxTexture* sampled = c.goneSetLast ? nullptr : mMask;
		EXPECT_EQ(gDrawnWith, (std::vector<const RKGfxTexture*>{sampled, nullptr}));
		ExpectColor(Pixel(700, 300), {0, 255, 0, 255}, 0);
	}
}
