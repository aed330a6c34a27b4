#pragma once
// The theme marks, the theme register and the remote font configuration by name, so view
// assets can carry them. A register's "objects" list holds {"key", "sprite": sprite name} or
// {"key", "view": an object tree}.
namespace Infrastructure::Theme {

void RegisterThemeComponents();

}  // namespace Infrastructure::Theme
