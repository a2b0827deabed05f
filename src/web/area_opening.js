// Area files (CircleMUD's .wld, ROM's, Merc's and Smaug's .are) opened on the page: imported
// as zoneimport imports them, by zonecheck's own importer in the editor's worker, into the zone
// the page then walks, edits and draws. Part of the page's script: page.js opens what this
// gives.

// An area file that does not import: the import's error, "town.wld:3: error: ...".
class ImportFailure extends Error {}

// The name of the zone imported from the area file `name`: town.txt for town.wld, so that
// nothing reads the zone as an area file again.
function importedZoneName(name) {
  return (name.replace(/\.[^.]*$/, '') || name) + '.txt';
}

// What the area file `name` of `bytes` imports to, by zonecheck's own importer in its worker:
// null for a zone file; the import's report, with the zone's bytes; or an ImportFailure thrown.
async function importedArea(bytes, name) {
  // Past the editor's limit the editor refuses the file with its own message.
  if (bytes.length > 3 * MOST_ZONE_TEXT) return null;
  const report = await server.ask({ importArea: bytes, name });
  if (!report.area) return null;
  if (report.error !== undefined) throw new ImportFailure(report.error);
  if (!report.bytes) {
    throw new ImportFailure(report.findings.filter((f) => f.kind === 'error')
      .map((f) => name + ':' + f.line + ': error: ' + f.text).join('\n'));
  }
  return report;
}

// "town.wld imported as a zone: 12 rooms, 30 exits and 4 doors; 2 warnings".
function importNote(area) {
  const counted = (n, what) => n + ' ' + what + (n === 1 ? '' : 's');
  const report = area.report;
  return area.name + ' imported as a zone: ' + counted(report.rooms, 'room') + ', ' +
    counted(report.exits, 'exit') + ' and ' + counted(report.doors, 'door') + '; ' +
    (report.warnings === 0 ? 'the import found nothing amiss.'
      : counted(report.warnings, 'warning') + ' of the import, listed first among the findings.');
}

// `zone` itself for a zone file; for an area file, the zone it imports to, which reads the file
// again as an import of it, and keeps the last zone when the file no longer imports.
async function zoneOfArea(zone) {
  const report = await importedArea(zone.bytes, zone.name);
  if (!report) return zone;
  const area = { name: zone.name, bytes: zone.bytes, zone: report.bytes, report };
  const readArea = zone.read;
  // The zone of the area's `bytes` as they are now; null, and the error told, if none.
  const fromArea = async (bytes) => {
    if (sameBytes(bytes, area.bytes)) return area.zone;
    try {
      const again = await importedArea(bytes, area.name);
      Object.assign(area, { bytes, zone: again.bytes, report: again });
      return area.zone;
    } catch (error) {
      if (!(error instanceof ImportFailure)) throw error;
      editorNote(area.name + ' no longer imports, so the zone stays as it was: ' + error.message);
      return null;
    }
  };
  const imported = makeZone(importedZoneName(zone.name), report.bytes,
    async () => (await fromArea(await readArea())) || area.zone, zone.again);
  Object.assign(imported, { handle: zone.handle, area, fromArea });
  return imported;
}
