#pragma once
// A save folder of a tool's own: an empty folder made in the system's temp
// folder for one run and removed with everything in it when the object goes.
// A tool that boots the game points the host's documents folder at it, so the
// stages it plays never touch the player's progress and settings files.

#include <string>

class ScratchDocuments {
public:
    // `tool` names the folder (velmo-<tool>-XXXXXX). When no folder can be
    // made, path() is empty and the tool should stop.
    explicit ScratchDocuments(const std::string& tool);
    ~ScratchDocuments();
    ScratchDocuments(const ScratchDocuments&) = delete;
    ScratchDocuments& operator=(const ScratchDocuments&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
