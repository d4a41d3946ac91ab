/*
 * Keeps every text of a grid, headings included, in one row-major vector of rows x cols strings.
 * The table model exposes only the data part to the view. The fixed rows are joined into each
 * column's header text, and fixed column 0 becomes each row's vertical header. FlexGrid pairs a
 * model that has two fixed rows and one fixed column with a read-only, non-selectable view. Column
 * widths are given in twips and converted to pixels for the screen.
 */
#include "ui/views/flex_grid.h"

#include <QHeaderView>
#include <QScrollBar>

#include "ui/views/log_window.h"

namespace tavo::ui {

FlexGridModel::FlexGridModel(int rows, int cols, int fixedRows, int fixedCols, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      cols_(cols),
      fixedRows_(fixedRows),
      fixedCols_(fixedCols),
      cells_(static_cast<std::size_t>(rows * cols)) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
  // For example, 10 rows with 2 fixed rows give 8 data rows, and view row 0 is grid row 2.
  return parent.isValid() ? 0 : rows_ - fixedRows_;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_ - fixedCols_;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // View coordinates are shifted past the fixed rows and column to reach the whole-grid cell.
  if (role == Qt::DisplayRole) return text(index.row() + fixedRows_, index.column() + fixedCols_);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Each data row's vertical header is its text in grid column 0.
  if (orientation == Qt::Vertical) return text(section + fixedRows_, 0);
  QStringList lines;
  // The fixed rows' texts for this column are stacked as lines, giving two header lines for
  // FlexGrid.
  for (int r = 0; r < fixedRows_; ++r) lines << text(r, section + fixedCols_);
  return lines.join('\n');
}

void FlexGridModel::setCells(std::vector<QString> cells) {
  // Resizing pads a short vector with empty strings or drops the extra texts of a long one, so the
  // indexing in text() stays within the grid.
  cells.resize(cells_.size());
  beginResetModel();
  cells_ = std::move(cells);
  endResetModel();
}

FlexGrid::FlexGrid(const QString& objectName, int rows, int cols, QWidget* parent)
    : QTableView(parent), model_(new FlexGridModel(rows, cols, 2, 1, this)) {
  setObjectName(objectName);
  setModel(model_);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void FlexGrid::setColumnWidthTwips(int col, int twips) {
  const int pixels = TwipsToPixels(twips, this);
  // Grid column 0 is the vertical header, so grid column c corresponds to view column c-1.
  if (col == 0)
    verticalHeader()->setFixedWidth(pixels);
  else
    setColumnWidth(col - 1, pixels);
}

void FlexGrid::showEveryColumn() {
  // The minimum width adds the header, both frame edges, room for a vertical scrollbar, and every
  // data column's width.
  int width = verticalHeader()->width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < model_->columnCount(); ++c) width += columnWidth(c);
  setMinimumWidth(width);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::vector<QString> FlexGrid::emptyCells() const {
  // The vector has rows x cols texts, the size setCells expects.
  return std::vector<QString>(static_cast<std::size_t>(rows() * cols()));
}

}  // namespace tavo::ui
