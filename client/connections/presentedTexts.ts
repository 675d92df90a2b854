// Where a name shown on "How you see them" comes from.
import type { Translate } from '../foundation/i18n/translate';
import type { PresentedOption } from './records';

export function sourceLine(option: PresentedOption, t: Translate): string {
  if (option.isTheirDefault) return t('app.connections.identity.theirDefault');
  if (option.fromConnection) return t('app.connections.identity.fromConnection');
  const circles = option.circles.map(({ circleName }) => circleName).filter(Boolean);
  if (circles.length > 0) {
    return t('app.connections.identity.inCircles', { circles: circles.join(', ') });
  }
  return t('app.connections.identity.usedWithYou');
}
