#pragma once
// The scroll views, cells and pagers as view-asset components, by type name:
//
//   {"type": "UITableView", "fields": {"contentTransform": {"ref": "content"},
//                                      "scrollsMask": {"ref": "mask"}, "topBlankHeight": 0.2}}
//
// Call once at start-up.
namespace Corvane::UI {

void RegisterScrollComponents();

}  // namespace Corvane::UI
