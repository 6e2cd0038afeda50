// Textures: loading (case-insensitive names, placeholder for a bad file),
// texels, nearest filtering, the offset rule and the texture program.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "GfxTestSupport.h"
#include "support/ScratchFolder.h"
#include "support/TestFolders.h"

using namespace gfxtest;

namespace
{
// 2 by 2: top row opaque red and fully transparent, bottom row opaque blue and
// opaque white.
const u8 kFixturePixels[16] = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255};
// 3 by 1, stored without alpha: dark grey, green, yellow.
const u8 kOpaqueRowPixels[9] = {10, 20, 30, 0, 200, 0, 250, 250, 0};

// A folder of this test's own holding the fixture images (tests run side by
// side, and one must not read an image another is writing), made the working
// directory: the loader looks names up there.
class Textures : public Renderer
{
protected:
	void SetUp() override
	{
		Renderer::SetUp();
		mDir = mFixtures.path();
		SDL_Surface* pImage = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
		ASSERT_NE(pImage, nullptr);
		for (int row = 0; row < 2; ++row)
			std::memcpy(static_cast<u8*>(pImage->pixels) + row * pImage->pitch, kFixturePixels + row * 8, 8);
		ASSERT_EQ(IMG_SavePNG(pImage, (mDir / "Fixture_Quad.PNG").c_str()), 0);
		SDL_FreeSurface(pImage);
		// no alpha channel: decoded to another format, converted on load
		pImage = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 24, SDL_PIXELFORMAT_RGB24);
		ASSERT_NE(pImage, nullptr);
		std::memcpy(pImage->pixels, kOpaqueRowPixels, sizeof kOpaqueRowPixels);
		ASSERT_EQ(IMG_SavePNG(pImage, (mDir / "fixture_row.png").c_str()), 0);
		SDL_FreeSurface(pImage);
		std::ofstream(mDir / "not_an_image.png") << "this is text";
		ASSERT_EQ(chdir(mDir.c_str()), 0);
	}

	ScratchFolder         mFixtures{"gw_texture_fixtures"};
	std::filesystem::path mDir;
	WorkingFolderKeeper   mWorkingFolder;  // destroyed first: back out before the folder goes
};

std::vector<int> Texels(RKGfxTexture* pTexture, int count)
{
	std::vector<u8> bytes(static_cast<size_t>(count) * 4, 7);
	glBindTexture(GL_TEXTURE_2D, *pTexture->pId);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
	glBindTexture(GL_TEXTURE_2D, 0);
	return std::vector<int>(bytes.begin(), bytes.end());
}

GLint TextureParameter(RKGfxTexture* pTexture, GLenum name)
{
	GLint value = -1;
	glBindTexture(GL_TEXTURE_2D, *pTexture->pId);
	glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
	glBindTexture(GL_TEXTURE_2D, 0);
	return value;
}

// Draws the texture on a 200 by 200 square at the view's centre.
void DrawTexturedSquare(RKGfxTexture* pTexture, f32 offsetU, f32 offsetV)
{
	RKGfxVertexList* pSquare = UnitSquare(0xFFFFFFFF);
	RKGfxTextureSet(pTexture, offsetU, offsetV);
	RKMtx33 place = Placement(0, 0, 200, 200);
	RKGfxSetTransform(&place);
	RKGfxMeshDraw(pSquare, RK_GFX_MDM_TRIANGLES);
	RKGfxMeshFree(pSquare);
}
}  // namespace

// The name is matched without regard to case; the image's top row is the
// texture's first row (v = 0); texels are neither premultiplied nor mixed.
TEST_F(Textures, LoadsAnImageWhateverTheCaseOfItsName)
{
	RKGfxTexture* pTexture = RKGfxTextureLoad("fixture_quad.png");
	ASSERT_NE(pTexture, nullptr);
	EXPECT_STREQ(pTexture->name, "fixture_quad.png");
	EXPECT_EQ(Texels(pTexture, 4), std::vector<int>(kFixturePixels, kFixturePixels + 16));
	EXPECT_EQ(TextureParameter(pTexture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
	EXPECT_EQ(TextureParameter(pTexture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
	EXPECT_EQ(TextureParameter(pTexture, GL_TEXTURE_WRAP_S), GL_REPEAT);
	GLint bound = -1;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(bound, 0);
	RKGfxTextureUnload(pTexture);
	RKGfxTextureUnload(nullptr);
}

// A missing or undecodable image still gives a texture (one opaque texel) and
// one warning line naming the file; only a name too long gives null.
TEST_F(Textures, BadFilesGiveAPlaceholderAndLongNamesNull)
{
	const std::string longest(255, 'a');
	for (const std::string& name : {std::string("no_such_file.png"), std::string("not_an_image.png"), longest})
	{
		testing::internal::CaptureStderr();
		RKGfxTexture* pTexture = RKGfxTextureLoad(name.c_str());
		const std::string err = testing::internal::GetCapturedStderr();
		ASSERT_NE(pTexture, nullptr) << name;
		EXPECT_EQ(std::string(pTexture->name), name);
		EXPECT_EQ(Texels(pTexture, 1), std::vector<int>({255, 0, 255, 255}));
		EXPECT_NE(err.find("\"" + name + "\""), std::string::npos) << err;
		EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
		RKGfxTextureUnload(pTexture);
	}
	EXPECT_EQ(RKGfxTextureLoad(std::string(256, 'a').c_str()), nullptr);
	EXPECT_EQ(RKGfxTextureLoad(std::string(1000, 'a').c_str()), nullptr);
}

// Loading a list at once (the images decoded side by side) gives each texture
// exactly as loading it alone does, the warnings in the list's order, and
// nothing bound; more names than decoding threads, and repeats, included.
TEST_F(Textures, LoadingManyGivesWhatLoadingEachGives)
{
	struct Case
	{
		std::string      name;
		int              texels;
		std::vector<int> expected;  // empty: the texture is null
		bool             warns;
	};
	const std::vector<int> quad(kFixturePixels, kFixturePixels + 16);
	const std::vector<int> row = {10, 20, 30, 255, 0, 200, 0, 255, 250, 250, 0, 255};
	const std::vector<int> placeholder = {255, 0, 255, 255};
	const std::vector<Case> cases = {
		{"fixture_quad.png", 4, quad, false},
		{"no_such_file.png", 1, placeholder, true},
		{"fixture_row.png", 3, row, false},
		{"not_an_image.png", 1, placeholder, true},
		{std::string(256, 'a'), 0, {}, false},
		{"FIXTURE_QUAD.png", 4, quad, false},
	};
	std::vector<Case> list;
	for (int copy = 0; copy < 5; ++copy)
		list.insert(list.end(), cases.begin(), cases.end());

	std::vector<const char*> names;
	for (const Case& c : list)
		names.push_back(c.name.c_str());
	std::vector<RKGfxTexture*> textures(list.size(), reinterpret_cast<RKGfxTexture*>(1));
	testing::internal::CaptureStderr();
	RKGfxTextureLoadMany(names.data(), textures.data(), static_cast<u32>(list.size()));
	const std::string err = testing::internal::GetCapturedStderr();

	GLint bound = -1;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(bound, 0);
	std::string expectedWarnings;
	std::vector<u32> ids;
	for (std::size_t i = 0; i < list.size(); ++i)
	{
		const Case& c = list[i];
		if (c.expected.empty())
		{
			EXPECT_EQ(textures[i], nullptr) << i;
			continue;
		}
		ASSERT_NE(textures[i], nullptr) << i;
		EXPECT_EQ(std::string(textures[i]->name), c.name) << i;
		EXPECT_EQ(Texels(textures[i], c.texels), c.expected) << i << " " << c.name;
		EXPECT_EQ(TextureParameter(textures[i], GL_TEXTURE_MIN_FILTER), GL_NEAREST) << i;
		ids.push_back(*textures[i]->pId);
		if (c.warns)
			expectedWarnings += "\"" + c.name + "\"";
	}
	std::string        warnings;  // each line's quoted name, in the order printed
	std::istringstream lines(err);
	for (std::string line; std::getline(lines, line);)
	{
		const std::size_t open = line.find('"');
		warnings += open == std::string::npos ? line : line.substr(open, line.find('"', open + 1) - open + 1);
	}
	EXPECT_EQ(warnings, expectedWarnings) << err;
	EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 10) << err;
	std::sort(ids.begin(), ids.end());
	EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "two textures share a GL name";
	for (RKGfxTexture* pTexture : textures)
		RKGfxTextureUnload(pTexture);

	RKGfxTextureLoadMany(nullptr, nullptr, 0);  // an empty list loads nothing
}

// Offsets above 1.0 lose whole steps of 1.0 down to (0, 1]; 1.0 or less is
// sent as it is; a non-finite or huge offset neither hangs nor leaves (0, 1].
TEST_F(Textures, OffsetRule)
{
	struct Case
	{
		f32 u, v;
		f32 sentU, sentV;
	};
	const f32 inf = std::numeric_limits<f32>::infinity();
	const f32 nan = std::numeric_limits<f32>::quiet_NaN();
	const Case cases[] = {
		{2.5f, 1.0f, 0.5f, 1.0f},        {-0.25f, 0.0f, -0.25f, 0.0f}, {1.0f, -7.5f, 1.0f, -7.5f},
		{3.0f, 1.25f, 1.0f, 0.25f},      {1.0000001f, 1e6f + 0.5f, 1.1920929e-7f, 0.5f},
		{16777216.0f, 3e38f, 1.0f, 1.0f}, {inf, -inf, 0.0f, 0.0f},      {nan, 0.75f, 0.0f, 0.75f},
	};
	u8            pixel[4] = {1, 2, 3, 4};
	RKGfxTexture* pTexture = RKGfxTextureLoadFromMemory(pixel, 1, 1);
	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	for (const Case& c : cases)
	{
		RKGfxTextureSet(pTexture, c.u, c.v);
		const std::vector<float> sent = Uniform(2, "uTextureOffset", 2);
		EXPECT_EQ(sent[0], c.sentU) << "u " << c.u;
		EXPECT_EQ(sent[1], c.sentV) << "v " << c.v;
	}
	GLint sampler = -1;
	glGetUniformiv(gShader.programs[2], glGetUniformLocation(gShader.programs[2], "uTexture"), &sampler);
	EXPECT_EQ(sampler, 0);

	// null unbinds but leaves the program's offset as it was
	RKGfxTextureSet(pTexture, 0.5f, 0.25f);
	RKGfxTextureSet(nullptr, 0.75f, 0.75f);
	GLint bound = -1;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(bound, 0);
	ExpectMatrix(Uniform(2, "uTextureOffset", 2), {0.5f, 0.25f});
	RKGfxTextureUnload(pTexture);
}

// The textured square shows the image upright, with nearest filtering, and
// the offset shifts which texel each point samples (one wrap of 1.0).
TEST_F(Textures, TextureProgramDrawsTheImageWithItsOffset)
{
	RKGfxTexture* pTexture = RKGfxTextureLoad("FIXTURE_QUAD.png");
	ASSERT_NE(pTexture, nullptr);
	struct Case
	{
		f32  u, v;
		Rgba topLeft, topRight, bottomLeft, bottomRight;
	};
	const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255}, grey{64, 64, 64, 255};
	const Case cases[] = {
		{0.0f, 0.0f, red, grey, blue, white},
		{0.5f, 0.0f, grey, red, white, blue},
		{0.0f, 0.5f, blue, white, red, grey},
		{1.0f, 1.0f, red, grey, blue, white},   // 1.75 - 1.0 samples where 0.75 does
	};
	for (const Case& c : cases)
	{
		RKGfxEnd();
		RKGfxSetBackgroundColor(0.25f, 0.25f, 0.25f);
		RKGfxStart();
		BeginMode(RK_GFX_RM_TEXTURE);
		RKGfxSetBlendMode(RK_GFX_BM_BLEND);
		DrawTexturedSquare(pTexture, c.u, c.v);
		// the four quadrants, sampled right beside the centre: nearest
		// filtering mixes nothing
		ExpectColor(Pixel(398, 302), c.topLeft, 1);
		ExpectColor(Pixel(402, 302), c.topRight, 1);
		ExpectColor(Pixel(398, 298), c.bottomLeft, 1);
		ExpectColor(Pixel(402, 298), c.bottomRight, 1);
		ExpectColor(Pixel(310, 390), c.topLeft, 1);
	}
	SaveFrame("texture_offset");
	RKGfxTextureUnload(pTexture);
}

// Texel, blend colour, tint and opacity combined as in the colour program.
TEST_F(Textures, TextureProgramCombinesBlendColourTintAndOpacity)
{
	RKGfxTexture* pTexture = RKGfxTextureLoad("fixture_quad.png");
	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	RKGfxSetBlendMode(RK_GFX_BM_BLEND);
	RKGfxSetBlendColor(0, 0, 1, 0.5f);
	RKGfxSetTintColor(1, 1, 1, 0.5f);
	RKGfxSetTransparency(0.5f);
	DrawTexturedSquare(pTexture, 0, 0);
	// red mixed half with blue, a quarter of it over white
	ExpectColor(Pixel(350, 350), {223, 191, 223, 255});
	// a tint without opacity hides the texture
	RKGfxSetBlendColor(0, 0, 0, 0);
	RKGfxSetTintColor(1, 1, 1, 0);
	RKGfxSetTransparency(1);
	RKMtx33 place = Placement(0, 0, 200, 200);
	RKGfxSetTransform(&place);
	RKGfxSetBlendMode(RK_GFX_BM_NONE);
	RKGfxSetTintColor(0, 1, 1, 1);
	DrawTexturedSquare(pTexture, 0, 0);
	ExpectColor(Pixel(350, 250), {0, 0, 255, 255});    // blue texel, red removed by the tint
	ExpectColor(Pixel(450, 250), {0, 255, 255, 255});  // white texel
	RKGfxTextureUnload(pTexture);
}

TEST_F(Textures, TexturesFromMemoryModesAndSaving)
{
	u8            pixels[8] = {10, 20, 30, 40, 50, 60, 70, 80};
	RKGfxTexture* pTexture  = RKGfxTextureLoadFromMemory(pixels, 2, 1);
	ASSERT_NE(pTexture, nullptr);
	EXPECT_EQ(pTexture->name[0], '\0');
	EXPECT_EQ(Texels(pTexture, 2), std::vector<int>({10, 20, 30, 40, 50, 60, 70, 80}));

	struct Case
	{
		u32         mode;
		GLint       filter;
		const char* pOutput;
	};
	const Case cases[] = {{RK_GFX_TM_LINEAR, GL_LINEAR, ""},
	                      {2, GL_LINEAR, "Unsupported texture mode!\n"},
	                      {RK_GFX_TM_NEAREST, GL_NEAREST, ""}};
	RKGfxSetRenderMode(RK_GFX_RM_TEXTURE);
	for (const Case& c : cases)
	{
		RKGfxTextureSet(pTexture, 0, 0);
		testing::internal::CaptureStdout();
		RKGfxSetTextureMode(c.mode);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.pOutput);
		EXPECT_EQ(TextureParameter(pTexture, GL_TEXTURE_MIN_FILTER), c.filter);
		EXPECT_EQ(TextureParameter(pTexture, GL_TEXTURE_MAG_FILTER), c.filter);
	}

	testing::internal::CaptureStdout();
	RKGfxSaveTextureToFile(nullptr, "x.png");
	RKGfxSaveTextureToFile(pTexture, nullptr);
	RKGfxSaveTextureToFile(pTexture, "x.png");
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
	          "RKGfxSaveTextureToFile not supported in the OpenGL version of the Rook Engine!\n");
	EXPECT_FALSE(std::filesystem::exists("x.png"));
	RKGfxTextureUnload(pTexture);
}
