#include "update/RemoteUpdateWindow.h"

#include "update/UpdateComponentUpdateAvailable.h"
#include "update/UpdatePages.h"

namespace varsel::update
{

RemoteUpdateWindow::RemoteUpdateWindow (VSL::VarselDevice* device, UpdateQueryResult firmwareAnswer,
                                        UpdateQueryResult programAnswer, int updateMask, juce::String headerLine,
                                        component::DeviceRoot* root, int modelKind, bool checkFailed)
    : component::DeviceRootReferrer (root)
{
    if (updateMask != 0)
        page = new component::UpdateComponentUpdateAvailable (updateMask, firmwareAnswer, programAnswer, device, headerLine,
                                                              root, modelKind);
    else
        page = new component::UpdateComponentNoUpdates (root, modelKind, checkFailed);
    showPage (page);
}

RemoteUpdateWindow::~RemoteUpdateWindow() = default;

} // namespace varsel::update
