import { Link } from 'react-router';
import conn from '../connections/connections.module.css';
import { IdentityAvatar } from '../foundation/theme/IdentityAvatar';
import { KSText } from '../foundation/theme/KSText';
import { Colors } from '../foundation/theme/tokens';
import terms from '../resonance/terms/terms.module.css';
import { circleAddress } from './addresses';
import type { Circle } from './records';

interface FaceProps {
  circle: Circle;
  caption: string;
  identitySize: number;
}

// A circle's picture, name and caption, and the identity the member appears as in it. The
// pictures only repeat the names beside them, so they stay out of the link's name.
export function CircleFace({ circle, caption, identitySize }: FaceProps) {
  const identity = circle.myIdentity;
  return (
    <>
      <span aria-hidden="true">
        <IdentityAvatar name={circle.name} imageUrl={circle.imageUrl} seed={circle.id} size={40} />
      </span>
      <span className={terms.rowText}>
        <KSText variant="bodyStrong">{circle.name}</KSText>
        <KSText variant="caption" tone="secondary">
          {caption}
        </KSText>
      </span>
      {identity && (
        <span aria-hidden="true">
          <IdentityAvatar
            name={identity.nickname ?? ''}
            imageUrl={identity.imageUrl}
            seed={identity.id}
            size={identitySize}
          />
        </span>
      )}
    </>
  );
}

// The accent border of a circle happening now, of the member's own circle or row.
export const marked = (current: boolean) => (current ? { borderColor: Colors.accent } : undefined);

// One circle on the tab, opening its page. Circles happening now carry the accent border.
export function CircleCard({
  circle,
  caption,
  current,
}: {
  circle: Circle;
  caption: string;
  current: boolean;
}) {
  return (
    <li className={conn.row} style={marked(current)}>
      <Link className={conn.rowOpen} to={circleAddress(circle.id)}>
        <CircleFace circle={circle} caption={caption} identitySize={32} />
      </Link>
    </li>
  );
}
