/*
 * Checks that shaderFor returns a desktop source unchanged, and for GLSL ES 3.00 replaces a
 * leading "#version 330 core" line with the ES version and two precision lines, keeping the rest.
 */
#include "platform/ShaderSource.h"

#include <gtest/gtest.h>

namespace {

using platform::ShaderLanguage;
using platform::shaderFor;

const std::string kShader = "#version 330 core\n#define TEXTURED\nout vec4 fragColor;\nvoid main() {}\n";

TEST(ShaderSource, TheDesktopTakesTheShaderAsWritten) {
    EXPECT_EQ(shaderFor(ShaderLanguage::Glsl330Core, kShader), kShader);
}

TEST(ShaderSource, WebGlGetsTheEsVersionLineAndPrecisionsBeforeTheRest) {
    const std::string es = shaderFor(ShaderLanguage::GlslEs300, kShader);
    EXPECT_EQ(es,
              "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              "#define TEXTURED\nout vec4 fragColor;\nvoid main() {}\n");
}

// The last source has the known version line second, so replacing it anywhere in the text would
// fail here.
TEST(ShaderSource, ASourceWithAnotherFirstLineIsLeftAlone) {
    for (const std::string& other : {std::string("#version 450\nvoid main() {}\n"), std::string(""),
                                     std::string("void main() {}\n#version 330 core\n")})
        EXPECT_EQ(shaderFor(ShaderLanguage::GlslEs300, other), other);
}

}  // namespace
