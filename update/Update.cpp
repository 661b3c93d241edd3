#include "update/Update.h"

#include "controls/DeviceRoot.h"

namespace varsel::update
{

UpdateInfo::UpdateInfo (const juce::String& program, const juce::String& firmware)
    : programVersion (program), firmwareVersion (firmware)
{
}

UpdateHost* findUpdateHost (component::DeviceRoot* root)
{
    return dynamic_cast<UpdateHost*> (root);
}

int checkForUpdates (UpdateInfo&, int) { return 0; }
bool runQuery (UpdateInfo&, juce::URL, UpdateQueryResult& answer)
{
    answer = {};
    return false;
}
void buildUserAgentHeader (UpdateInfo&) {}
bool isNewerVersion (const juce::String&, const juce::String&) { return false; }
void showRemoteUpdateWindow (UpdateInfo&, VSL::VarselDevice*, int, component::DeviceRoot*, int) {}
void openLocalUpdateWindow (UpdateInfo&, VSL::VarselDevice*, const juce::String&, component::DeviceRoot*) {}

} // namespace varsel::update
