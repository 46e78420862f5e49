// What the parent area's tests share: the build's resource bundle and
// configuration reply, panels made from the bundle, and the addresses the
// run's link opener was asked for.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/TextField.h"
#include "engine/host/Runtime.h"
#include "engine/net/LinkOpener.h"
#include "game/PanelParts.h"
#include "services/bundle/ResourceBundle.h"
#include "tests/support/Drive.h"
#include "tests/support/ServicesRun.h"

namespace cz::test {

inline std::shared_ptr<ResourceBundle> contentBundleLoaded() {
    auto loaded = ResourceBundle::load(contentBundle());
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.bundle;
}

// The build's configuration reply, changed by `edit`.
inline std::string configWith(const std::function<void(nlohmann::json&)>& edit) {
    auto config = nlohmann::json::parse(contentConfig());
    edit(config);
    return config.dump();
}

inline std::shared_ptr<DisplayObject> at(const std::shared_ptr<DisplayObject>& root, const std::string& path) {
    auto found = findPart(root, path);
    EXPECT_TRUE(found) << "no part " << path;
    return found;
}

inline std::string textOf(const std::shared_ptr<DisplayObject>& root, const std::string& path) {
    auto field = findPartAs<TextField>(root, path);
    EXPECT_TRUE(field) << "no text field " << path;
    return field ? field->text() : std::string();
}

inline const std::vector<std::string>& linksOpened(Runtime& rt) {
    return dynamic_cast<RecordingLinkOpener&>(rt.links()).opened();
}

}  // namespace cz::test
