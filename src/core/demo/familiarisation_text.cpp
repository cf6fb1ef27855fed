#include "demo/familiarisation_text.h"

namespace vardelin {

// Kept identical to share/vdfam.txt (a test compares them). Each page after
// the first starts with a form feed, which the exercise report turns into a
// page break.
const std::string& familiarisationText() {
    static const std::string text =
        R"vdfam(Welcome to VARDELIN. This exercise takes about an hour. It walks you through a
demonstration register so that you can see how the program keeps fixed assets
and works out tax and book depreciation, before you enter your own clients.

The demonstration entity is called DEMO ("Demonstration Pty Ltd"). It is an
imaginary wholesale and contracting business with about forty assets: plant,
motor vehicles, furniture, computers, buildings, land, leasehold improvements
and small tools. Its financial year runs from 1 July to 30 June, and the
current year is the one that contains today's date. The entity commenced
keeping its register in this program five years before the current year, so
assets bought before then were entered with a written-down value (WDV) at
the commencement date.

Nothing you do in DEMO can harm your own data. If you want to start again,
delete the DEMO entity (File, Delete Entity) and write a fresh demonstration
work directory.

What you will do:

  1. Open the DEMO entity and look around the main window.
  2. Look at a few assets in detail.
  3. Produce the depreciation schedule for the tax and the book register.
  4. Produce the journal entries.
  5. Produce the asset movement report and its disposal analysis.
  6. Produce the capital gains report.
  7. Dispose of an asset, and undo the disposal.
  8. Check a depreciation calculation step by step.
  9. Move the register into a new financial year.

A line of "=" on the screen (or a new sheet of paper when printed) marks the
start of each part.
)vdfam"
        "\f"
        R"vdfam(1. OPENING THE DEMO ENTITY

From the start window choose File, Open Entity. Type DEMO as the entity code
(there is no password) and press Enter. The main entity window opens and shows
the register title, the tax file number, the commencement date and the dates
of the current financial year and period.

Look at the menus along the top:

  Add/Edit Asset       add a new asset or change an existing one
  Disposal of Asset    record a sale, trade-in or scrapping
  Reports              schedules, journals, movement and capital gains reports
  New Period           start a new financial year or a new month
  Utilities            entity details, backup, CPI table, system check and more

Choose Utilities, Edit Entity Details to see how DEMO is set up. Notice:

  - Register type "Tax and Book": every asset carries two sets of figures, one
    for the tax return and one for the financial statements.
  - Cost centres are active. DEMO has Head Office, Warehouse, Workshop, Sales
    and Administration, so reports can be split by cost centre.
  - Optional data input is on, so every asset can carry a serial number,
    location, supplier, insurance details, a warranty date and the officer
    responsible for it.
  - The classifications (Plant & Equipment, Motor Vehicles, Furniture &
    Fittings, Computer Equipment, Buildings, Leasehold Improvements, Small
    Tools, Land) each carry general-ledger codes and default rates. A new
    asset in a classification starts with that classification's rates.

Close the entity details with Cancel so that nothing is changed.
)vdfam"
        "\f"
        R"vdfam(2. LOOKING AT AN ASSET

Choose Add/Edit Asset and type PLT001 as the asset code. This is a forklift
bought before the commencement date. Look at:

  - the acquisition date and the depreciation date (the day the asset was
    first used; depreciation runs from this date, not the purchase date);
  - the tax method (diminishing value at 20%) and the book method (prime cost
    at 10%): the two registers need not agree;
  - the Original WDV of each register: the written-down value at the
    commencement date, taken from the old records. VARDELIN recalculates the
    depreciation from the depreciation date to the commencement date and
    compares it with the entered WDV. In DEMO they agree within a dollar.

Now look at these assets in turn:

  MV002   A luxury car. "S57AF Applies" is ticked and the car limit of the year
          it was bought is entered: tax depreciation is worked out on the limit,
          not on the full cost. It also has 35% private use.
  MV004   A vehicle used 100% privately: it appears in the schedule, but the
          whole of its tax depreciation is added back as private use.
  MV005   A truck transferred from a lease. The book register starts from the
          book written-down value at the transfer, not from the cost.
  PLT006  An excavator whose tax cost has been reduced by a balancing charge
          rolled over from the machine it replaced.
  LND001  Land: depreciation method "None".
  TLS001  Small tools written off in the year they were bought.

Press Escape to leave the asset window without saving.
)vdfam"
        "\f"
        R"vdfam(3. THE DEPRECIATION SCHEDULE

Choose Reports, Depreciation Schedule. The Print Selection window shows the
report name and your printer. Press Override Defaults to see the options:
the register (tax or book), the period dates, the asset, classification and
cost-centre ranges, the sort order, sub-totals and the reconciliation summary.
Choose the Tax register, sort by classification, tick Include Sub Totals and
Print Reconciliation Report, and accept.

Press Display. For each asset the schedule shows its cost, private use,
opening WDV, disposals, additions, depreciation for the period and the closing
WDV. Memo lines below an asset point out a luxury-car excess, a balancing
charge, a capital gain or a leased asset. Page forward to the grand total: the
private-use share of tax depreciation is shown as an adjustment, and the
reconciliation summary walks from the opening to the closing WDV.

Things to find in the tax schedule:

  - PLT007, the excavator sold during the year at more than its written-down
    value with the balancing charge applied: the profit is shown as a
    balancing charge, not as an ordinary profit.
  - MV006, the sedan sold at a loss.
  - CMP007, a tablet bought and stolen in the same year.
  - The additions of the current year, depreciated from their depreciation
    dates only.

Now run the schedule again for the Book register and compare. Book figures
ignore the car limit, balancing charges and private use.
)vdfam"
        "\f"
        R"vdfam(4. JOURNAL ENTRIES

Choose Reports, Journal Entries and Display. The first journal charges the
period's depreciation to the depreciation expense account and credits each
classification's accumulated depreciation account, using the ledger codes
entered for the entity and its classifications. Each disposal then has its own
journal: the cost and accumulated depreciation written out, the proceeds, and
the profit or loss posted to the income, capital or expense account.

Use the Book register for the journals that go into the accounts.


5. THE ASSET MOVEMENT REPORT

Choose Reports, Asset Movement Report. For each asset it shows the opening
balance, additions, disposals, the depreciation of the period and the closing
balance, with totals for each cost centre or classification. The disposal
analysis that follows lists every asset sold during the period with its
proceeds, written-down value at the sale date and the profit or loss.

Try the option to print only the newly added assets, then only the newly
disposed ones.
)vdfam"
        "\f"
        R"vdfam(6. CAPITAL GAINS

Choose Reports, Capital Gains Report. It lists the assets disposed of during
the period that are not exempt from capital gains tax. For each, the cost is
indexed by the consumer price index between the quarter of purchase and the
quarter of sale, where the rules allow.

BLD003, the storage shed, was held for many years and sold above its cost, so
it shows a capital gain. MV006 is a car: cars are exempt, so it is marked
"CGT Exempt" and left out of this report.

The CPI figures come from the table under Utilities, Update CPI Table. The
demonstration table holds the published figures for 1985 to 2024 and
estimates for later years. Before you rely on the capital gains report for a
client, check the figures against the official release and correct any that
differ; the table is shared by every entity.


7. A DISPOSAL

Choose Disposal of Asset and enter FUR002, the reception desk. Enter a date
of disposal inside the current period and a sale price of 250, and accept.
Run the depreciation schedule again: the desk now shows depreciation up to the
sale date and a loss on disposal.

To undo a disposal, open Disposal of Asset again for FUR002 and choose Unsell.
The desk is back in the register as if it had never been sold.
)vdfam"
        "\f"
        R"vdfam(8. CHECKING A CALCULATION

Choose Reports, Depreciation Calc Analysis. Pick PLT007 and press Display.
The analysis lists every figure behind the schedule line: the original cost,
the method and rate, the entered and the recalculated opening WDV, the day
numbers of each date, the depreciation to the start and to the end of the
period, the sale price and the balancing charge. Use it whenever a figure in a
schedule surprises you.


9. A NEW YEAR

At the end of the financial year, once the year's reports are printed and the
register is backed up (Utilities, Backup Entity), choose New Period, New Year.
The program proposes the next year's start and end dates. Accept them and the
current period becomes the whole new year. Assets sold in the old year drop
out of the new year's schedule; every other asset carries its closing WDV
forward as the new opening WDV. Nothing is stored except the new dates:
depreciation is always worked out afresh from each asset's details.

Use New Period, New Month instead when you report monthly or quarterly within
the year.


THAT IS THE END OF THE EXERCISE

You have seen the main work of the program. Utilities, System Check confirms
that an entity's files agree with each other; run it whenever in doubt. Create
your first real entity with File, New Entity, and use the Help menu for the
details of every window.
)vdfam";
    return text;
}

} // namespace vardelin
