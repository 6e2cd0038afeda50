// The game's fatal checks. They are part of every build: a failed check
// prints its block on the console and ends the process with exit code 1.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void RKAssertParmFail(const char* condition, int line, const char* func, const char* file)
{
	std::printf("RK_ASSERT_PARM: %s\nLine: %d\nFunc: %s\nFile: %s\n", condition, line, func, file);
	std::fflush(stdout);
	std::exit(1);
}

[[noreturn]] inline void RKAssertMesgFail(const char* condition, int line, const char* func, const char* file,
                                          const char* message)
{
	std::printf("RK_ASSERT_MESG: %s\nLine: %d\nFunc: %s\nFile: %s\n", condition, line, func, file);
	std::printf("Mesg: %s\n", message);
	std::fflush(stdout);
	std::exit(1);
}

// RK_ASSERT_PARM_TEXT lets the caller name the condition as the game states
// it when the expression in the code reads differently.
#define RK_ASSERT_PARM_TEXT(cond, text) \
	do { if (!(cond)) RKAssertParmFail(text, __LINE__, __func__, __FILE__); } while (0)
#define RK_ASSERT_PARM(cond) RK_ASSERT_PARM_TEXT(cond, #cond)

#define RK_ASSERT_MESG(cond, message) \
	do { if (!(cond)) RKAssertMesgFail(#cond, __LINE__, __func__, __FILE__, message); } while (0)

// The two messages the game's RK_ASSERT_MESG checks use.
#define RK_MESG_CREATE_OBJECT  "fail to create object!!"
#define RK_MESG_CREATE_TEXTURE "Failed to create texture1!!"
