import type { ReactNode } from 'react';
import { CirclesProvider } from '../../circles/CirclesProvider';
import { ConnectionsProvider } from '../../connections/ConnectionsProvider';
import { PresenceProvider } from '../../nearby/PresenceProvider';
import { SessionProvider } from '../appSession/SessionProvider';
import { ScreenErrorBoundary } from '../errors/ScreenErrorBoundary';
import { IdentityProvider } from '../../resonance/identity/IdentityProvider';
import { I18nProvider } from '../i18n/I18nProvider';
import { AuthProvider } from '../session/AuthProvider';
import { MemberSettingsProvider } from '../session/MemberSettingsProvider';
import { StartupWelcomeProvider } from '../session/StartupWelcomeProvider';
import { TalkProvider } from '../../talk/TalkProvider';

// The long-lived stores, outermost first. Each may use those outside it and none inside it; every
// later store takes its fixed place in this order.
export function AppProviders({ children }: { children: ReactNode }) {
  return (
    <I18nProvider>
      <ScreenErrorBoundary>
        <AuthProvider>
          <IdentityProvider>
            <ConnectionsProvider>
              <CirclesProvider>
                <PresenceProvider>
                  <SessionProvider>
                    <MemberSettingsProvider>
                      <TalkProvider>
                        <StartupWelcomeProvider>{children}</StartupWelcomeProvider>
                      </TalkProvider>
                    </MemberSettingsProvider>
                  </SessionProvider>
                </PresenceProvider>
              </CirclesProvider>
            </ConnectionsProvider>
          </IdentityProvider>
        </AuthProvider>
      </ScreenErrorBoundary>
    </I18nProvider>
  );
}
