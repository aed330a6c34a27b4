// The descriptors of the records in progress_data.h, made once here.
#include "ui_kit/widgets/progress/progress_data.h"

namespace ArtView::Progress {
LOGIC_REGISTER(ProgressData);
}  // namespace ArtView::Progress

namespace ArtView {
LOGIC_REGISTER(ProgressParam);
}  // namespace ArtView
