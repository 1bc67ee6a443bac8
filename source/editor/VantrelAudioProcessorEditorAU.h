#pragma once

#include "editor/VantrelAudioProcessorEditor.h"

namespace vantrel
{
// The editor inside Audio Unit wrappers: the window size is the editor's own choice (100 % or
// 200 %), never the host's display scale, and the holder view is nudged until it agrees.
class VantrelAudioProcessorEditorAU : public VantrelAudioProcessorEditor
{
public:
    explicit VantrelAudioProcessorEditorAU (VantrelAudioProcessor& processor);

    // What the processor does right after creating it: no host scaling, and in Apple's hosts an
    // opaque, image-buffered editor with the window-size selector explained.
    void prepareForHost();

    void setScaleFactor (float newScale) override;
    void parentHierarchyChanged() override {}
    void parentSizeChanged() override {}
};
} // namespace vantrel
