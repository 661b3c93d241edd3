#pragma once

#include "controls/DeviceRoot.h"
#include "update/Update.h"
#include "update/UpdateWindowBase.h"

namespace varsel::update
{

// The window that shows the result of an update check: the update-available page for a
// mask other than 0, otherwise the "No update available" page, which says instead that the
// server could not be asked when `checkFailed` is set. It owns itself; its page deletes it.
class RemoteUpdateWindow : public UpdateWindowBase, public component::DeviceRootReferrer
{
public:
    RemoteUpdateWindow (VSL::VarselDevice* device, UpdateQueryResult firmwareAnswer, UpdateQueryResult programAnswer,
                        int updateMask, juce::String headerLine, component::DeviceRoot* root, int modelKind,
                        bool checkFailed = false);
    ~RemoteUpdateWindow() override;

    juce::Component* getPage() const { return page; }

private:
    juce::Component* page = nullptr;
};

} // namespace varsel::update
