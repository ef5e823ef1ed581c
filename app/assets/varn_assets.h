// The application's assets (pictures, icons, fonts, the policy text and the licences of what comes
// from packages) live in Qt resources under ":/assets/". They are linked from a static library,
// whose resource initialisers the linker would drop unless something refers to them: call
// initVarnAssets() once before the first resource is read. Calling it again does nothing.
#pragma once

void initVarnAssets();
