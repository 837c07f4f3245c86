// Anchors the player's object library of compiled-in resources: the language files and skin
// images are added to it by the build.
namespace ZenPlayerResources {
int nAnchor = 0;
}
