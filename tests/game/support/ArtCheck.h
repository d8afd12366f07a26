#pragma once
// Every named class is registered, drawn in its family's art file, and has the art it needs;
// that file has no problem of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Runtime.h"

namespace scene_test {

inline void expectClassesDrawnIn(rt::Runtime& rt, const std::vector<std::string>& names, const std::string& artFile) {
    for (const auto& name : names) {
        rt::ClassId cls = rt::ClassRegistry::get().find(name);
        ASSERT_TRUE(cls) << name;
        const rt::Symbol* s = rt.art().find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_NE(s->file.find(artFile), std::string::npos) << name << " is drawn in " << s->file;
        for (const auto& p : rt.art().validate(name, cls->needs)) ADD_FAILURE() << p;
    }
    for (const auto& p : rt.artProblems()) EXPECT_EQ(p.find(artFile), std::string::npos) << p;
}

}  // namespace scene_test
