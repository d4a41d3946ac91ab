/*
 * Fills each form slot in context.forms with a lambda that opens the matching form, so the menus
 * reach their forms only through the context.
 */
#include "ui/program_forms.h"

#include "ui/archive_form.h"
#include "ui/edit/cumulative_edit.h"
#include "ui/edit/frm_sel_cr.h"
#include "ui/edit/setup_edit.h"
#include "ui/link/frm_download.h"
#include "ui/link/frm_upload.h"
#include "ui/tools/frm_hectm.h"
#include "ui/tools/frm_print.h"
#include "ui/tools/frm_process_logs.h"
#include "ui/users/password_utilities.h"

namespace tavo {

// Every lambda captures the context by reference, so the context must outlive all of these
// callbacks.
void ConnectProgramForms(AppContext& context) {
  auto& forms = context.forms;
  forms.download = [&context] { FrmDownload::open(context); };
  forms.displayFromFile = [&context] { ui::FrmProcessLogs::open(context); };
  forms.modifyCreate = [&context] { ui::FrmSelCr::open(context); };
  forms.printSelection = [&context] { ui::FrmPrint::open(context); };
  forms.upload = [&context] { FrmUpload::open(context); };
  forms.archive = [&context] { ui::FrmArch::open(context); };
  forms.hectmMenu = [&context] { ui::FrmHECTM::open(context); };
  forms.passwordUtilities = [&context] { PasswordFrm::open(context); };
  forms.cumulativeEditor = [&context] { ui::CumulativeEdit::open(context, 0); };
  forms.setupEditor = [&context] { ui::SetupEdit::open(context, 1); };
  // Unlike the other slots, this one returns a value: the LoadResult of the HECTM export, passed
  // back to the chooser's caller.
  forms.hectmStandardFile = [&context] { return ui::FrmHECTM::exportChosenTrendFile(context); };
}

}  // namespace tavo
