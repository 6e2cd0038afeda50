// GL objects alive in the current context, for checking that a state's
// Unload frees what its Load made. Found by asking for every name up to a
// bound: Mesa hands out the lowest free names, so a live object never sits
// far above the count.
#pragma once

#include <GL/glew.h>

struct GlObjectCount
{
	int textures = 0, buffers = 0, programs = 0, lists = 0;
	bool operator==(const GlObjectCount&) const = default;
};

inline GlObjectCount CountGlObjects()
{
	constexpr GLuint kNames = 1u << 14;
	GlObjectCount    count;
	for (GLuint name = 1; name <= kNames; ++name)
	{
		count.textures += glIsTexture(name) == GL_TRUE;
		count.buffers += glIsBuffer(name) == GL_TRUE;
		count.programs += glIsProgram(name) == GL_TRUE;
		count.lists += glIsList(name) == GL_TRUE;
	}
	return count;
}
