// Base of every named asset: templates, settings, text, animator controllers, clips, sounds, textures.
#pragma once

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    /// The name it was loaded by ("GameSettings").
    [[nodiscard]] const std::string& assetName() const { return assetName_; }
    void setAssetName(std::string name) { assetName_ = std::move(name); }

private:
    std::string assetName_;
};

}  // namespace engine
