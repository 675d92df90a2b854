import axe from 'axe-core';
import type { Page } from 'playwright-core';

// Checks the screen a page shows with axe-core against WCAG 2.0, 2.1 and 2.2 levels A and AA, and
// describes every serious or critical finding well enough to fix it from the test output alone.

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
const FAILING_IMPACTS = ['serious', 'critical'];
const LONGEST_ANIMATION_WAIT_MS = 5_000;

interface Exemption {
  rule: string;
  selector: string;
}

// One rule switched off for one component whose label differs from what it shows by design, never
// for a whole screen.
const EXEMPTIONS: Exemption[] = [
  // The language picker shows the product's name as each language writes it, and names each entry
  // after its language instead, so that a screen reader says which language an entry picks.
  { rule: 'label-content-name-mismatch', selector: 'nav button[lang]' },
  // An editable avatar is named for what pressing it does ("Change profile picture") while it
  // shows the identity's initials under an "Edit" strip.
  { rule: 'label-content-name-mismatch', selector: 'button[data-editable-avatar]' },
];

export interface Finding {
  rule: string;
  impact: string;
  help: string;
  helpUrl: string;
  nodes: { target: string; summary: string }[];
}

type AxeWindow = Window & { axe?: typeof axe };

// Waits until the screen stands still: web fonts loaded and every animation or transition that
// ends has ended (endless ones, such as a spinner, are left running). A screen whose code loads
// on demand mounts, and starts its animations, a little after the page seems idle, so it looks
// again after every wait until two frames in a row show nothing finite running. A paused
// animation never ends, so the whole wait is capped.
async function settle(page: Page): Promise<void> {
  await page.evaluate(async (longestMs) => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    const deadline = performance.now() + longestMs;
    await document.fonts.ready;
    let quietFrames = 0;
    while (quietFrames < 2 && performance.now() < deadline) {
      await frame();
      const ending = document
        .getAnimations()
        .filter((animation) => animation.playState === 'running')
        .filter((animation) => animation.effect?.getComputedTiming().endTime !== Infinity);
      if (ending.length === 0) {
        quietFrames += 1;
        continue;
      }
      quietFrames = 0;
      const left = Math.max(0, deadline - performance.now());
      await Promise.race([
        Promise.all(ending.map((animation) => animation.finished.catch(() => undefined))),
        new Promise((resolve) => setTimeout(resolve, left)),
      ]);
    }
  }, LONGEST_ANIMATION_WAIT_MS);
}

// A screen that mounts while axe runs (a lazily loaded route whose entrance starts after the
// settle saw two quiet frames) can be measured mid-fade, so findings count only when a second
// run, after the screen has settled again, still has them.
export async function auditScreen(page: Page): Promise<Finding[]> {
  const first = await runAxe(page);
  return first.length === 0 ? first : runAxe(page);
}

async function runAxe(page: Page): Promise<Finding[]> {
  await settle(page);
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axe.source });
  return page.evaluate(
    async ({ tags, failing, exemptions }) => {
      const runner = (window as AxeWindow).axe!;
      const { violations } = await runner.run(document, {
        runOnly: { type: 'tag', values: tags },
        resultTypes: ['violations'],
        elementRef: true,
      });
      const exempt = (rule: string, element: Element | undefined) =>
        exemptions.some((e) => e.rule === rule && element?.matches(e.selector));
      return violations
        .map((violation) => ({
          rule: violation.id,
          impact: violation.impact ?? 'unknown',
          help: violation.help,
          helpUrl: violation.helpUrl,
          nodes: violation.nodes
            .filter((node) => failing.includes(node.impact ?? ''))
            .filter((node) => !exempt(violation.id, node.element as Element | undefined))
            .map((node) => ({ target: node.target.join(' '), summary: node.failureSummary ?? '' })),
        }))
        .filter((finding) => finding.nodes.length > 0);
    },
    { tags: TAGS, failing: FAILING_IMPACTS, exemptions: EXEMPTIONS },
  );
}

export function describeFindings(address: string, findings: Finding[]): string {
  const lines = [`Accessibility findings on ${address}:`];
  for (const finding of findings) {
    lines.push(`  ${finding.rule} (${finding.impact}): ${finding.help} — ${finding.helpUrl}`);
    for (const node of finding.nodes) {
      lines.push(`    at ${node.target}`);
      lines.push(...node.summary.split('\n').map((line) => `      ${line}`));
    }
  }
  return lines.join('\n');
}
