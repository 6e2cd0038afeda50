/*
 * Runs RK_ASSERT_MESG in a child process through RunInChild. A non-null pointer passes and the
 * code goes on. A null pointer prints a block naming the expression, line, function and file, then
 * the line for the given message code, and ends the child with code 1 before any later code runs.
 */
#include "core/Assert.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Returns null, so each case below checks a pointer that failed.
void* Failed()
{
	return nullptr;
}

// A failed check with a message prints its block, the message line, and
// ends the program with code 1; a passing one lets it go on.
TEST(AssertMesg, FailedCheckPrintsTheBlockAndTheMessageAndExitsWithOne)
{
	struct Case
	{
		bool        mesh;
		const char* block;
	};
	const Case cases[] = {
		{true, "RK_ASSERT_MESG: pMesh\nLine: "},
		{false, "RK_ASSERT_MESG: pTexture\nLine: "},
	};
	for (const Case& c : cases)
	{
		// The lambda runs in a child, so the exit from a failed check ends only the child; result
		// holds its exit code and printed output.
		const ChildResult result = RunInChild([&c] {
			int   passed  = 0;
			void* pPassed = &passed;
			// A pointer to a live local passes, so only the second check in each case can end the
			// child.
			RK_ASSERT_MESG(pPassed, RK_MESG_CREATE_OBJECT);
			if (c.mesh)
			{
				void* pMesh = Failed();
				RK_ASSERT_MESG(pMesh, RK_MESG_CREATE_OBJECT);
			}
			else
			{
				void* pTexture = Failed();
				RK_ASSERT_MESG(pTexture, RK_MESG_CREATE_TEXTURE);
			}
			std::printf("still running\n");
		});
		const std::string mesg = c.mesh ? "Mesg: fail to create object!!\n" : "Mesg: Failed to create texture1!!\n";
		EXPECT_EQ(result.exitCode, 1);
		// rfind from position 0 matches only at the start, so the block must open the output.
		EXPECT_EQ(result.out.rfind(c.block, 0), 0u) << result.out;
		// The function prints as operator() because the check sits inside the lambda.
		EXPECT_NE(result.out.find("\nFunc: operator()\nFile: "), std::string::npos) << result.out;
		EXPECT_NE(result.out.find("AssertTest.cpp\n" + mesg), std::string::npos) << result.out;
		ASSERT_GE(result.out.size(), mesg.size());
		// The message line must be the very last text printed.
		EXPECT_EQ(result.out.substr(result.out.size() - mesg.size()), mesg) << result.out;
		EXPECT_EQ(result.out.find("still running"), std::string::npos);
	}
}
}  // namespace
