// What game code sets on the sound as a whole, without reaching into the services: the pause (a pause
// menu holds every sound where it is), the mixer group volumes (its music and effects sliders) and the
// groups' ducks (the music under a sting).
// With no mixer installed the setters do nothing and the getters read the defaults.
#pragma once

#include <string>

namespace engine {

class Audio {
public:
    /// Holds every voice where it is (sources with ignoreListenerPause go on); false resumes them.
    static void setPaused(bool paused);
    /// Whether sound is paused.
    [[nodiscard]] static bool paused();
    /// A mixer group's volume, 0–1, by its name ("Music", "SFX"); applies to sounds already playing.
    static void setGroupVolume(const std::string& group, float volume);
    /// A mixer group's volume (1 for a group never set).
    [[nodiscard]] static float groupVolume(const std::string& group);
    /// Lowers a mixer group to this part of its volume (1 lifts the duck): music under a sting.
    static void setGroupDuck(const std::string& group, float duck);
    /// A mixer group's duck (1 for a group not ducked).
    [[nodiscard]] static float groupDuck(const std::string& group);
    /// The volume of everything, 0–1.
    static void setMasterVolume(float volume);
    /// The volume of everything.
    [[nodiscard]] static float masterVolume();
};

}  // namespace engine
