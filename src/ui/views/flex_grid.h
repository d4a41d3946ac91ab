#pragma once
// A read-only grid with a fixed heading column and fixed heading rows around the data cells,
// addressed by (row, column) over the whole grid. The heading rows and column are shown as the
// table's own headers, so they stay in view while the data scrolls. Cells are plain texts set in one pass, which keeps a refill fast.

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

namespace tavo::ui {

class FlexGridModel : public QAbstractTableModel {
 public:
  FlexGridModel(int rows, int cols, int fixedRows, int fixedCols, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Replaces every cell; `cells` holds rows x cols texts, row after row.
  void setCells(std::vector<QString> cells);
  const QString& text(int row, int col) const { return cells_[static_cast<std::size_t>(row * cols_ + col)]; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }

 private:
  int rows_, cols_, fixedRows_, fixedCols_;
  std::vector<QString> cells_;
};

class FlexGrid : public QTableView {
  Q_OBJECT

 public:
  // One fixed heading column and two fixed heading rows.
  FlexGrid(const QString& objectName, int rows, int cols, QWidget* parent = nullptr);

  // Column widths in twips; column 0 is the heading column.
  void setColumnWidthTwips(int col, int twips);
  // Keeps the grid wide enough for all its columns, so it scrolls only up and down.
  void showEveryColumn();
  // A fresh set of cells, all empty, to fill and hand to setCells.
  std::vector<QString> emptyCells() const;
  void setCells(std::vector<QString> cells) { model_->setCells(std::move(cells)); }

  QString text(int row, int col) const { return model_->text(row, col); }
  int rows() const { return model_->rows(); }
  int cols() const { return model_->cols(); }

 private:
  FlexGridModel* model_;
};

}  // namespace tavo::ui
