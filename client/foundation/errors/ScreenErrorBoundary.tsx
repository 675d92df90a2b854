import { Component, Fragment, type ErrorInfo, type ReactNode } from 'react';
import { APP_VERSION } from '../buildInfo';
import { currentAddress } from '../navigation/history';
import { ScreenFailure, BareScreenFailure, type FailureDetails } from './ScreenFailure';

interface Props {
  children: ReactNode;
  titleKey?: string;
}

interface State {
  failure: FailureDetails | null;
  generation: number;
}

function asError(thrown: unknown): Error {
  return thrown instanceof Error ? thrown : new Error(String(thrown));
}

// Replaces the address with home before the children are mounted afresh, so the new navigator
// starts there.
function goHome() {
  try {
    window.history.replaceState(window.history.state, '', '/');
  } catch (error) {
    console.error('[ScreenErrorBoundary] could not reach Connect', error);
  }
}

// Catches a screen that throws while drawing and offers a way back to a fresh home screen.
export class ScreenErrorBoundary extends Component<Props, State> {
  state: State = { failure: null, generation: 0 };

  static getDerivedStateFromError(thrown: unknown): Partial<State> {
    return { failure: { error: asError(thrown), address: currentAddress() } };
  }

  componentDidCatch(thrown: unknown, info: ErrorInfo) {
    console.error('[ScreenErrorBoundary]', thrown, info.componentStack);
    this.setState((state) =>
      state.failure
        ? { failure: { ...state.failure, componentStack: info.componentStack ?? undefined } }
        : null,
    );
  }

  private openConnect = () => {
    goHome();
    this.setState((state) => ({ failure: null, generation: state.generation + 1 }));
  };

  render() {
    const { failure, generation } = this.state;
    if (!failure) return <Fragment key={generation}>{this.props.children}</Fragment>;
    const details = { ...failure, version: APP_VERSION };
    return (
      <FallbackGuard details={details} onOpenConnect={this.openConnect}>
        <ScreenFailure
          details={details}
          titleKey={this.props.titleKey}
          onOpenConnect={this.openConnect}
        />
      </FallbackGuard>
    );
  }
}

// When even the fallback cannot be drawn, a bare one that needs nothing else takes its place.
class FallbackGuard extends Component<
  { details: FailureDetails & { version: string }; onOpenConnect: () => void; children: ReactNode },
  { failed: boolean }
> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(thrown: unknown) {
    console.error('[ScreenErrorBoundary] the fallback failed too', thrown);
  }

  render() {
    if (this.state.failed) {
      return (
        <BareScreenFailure details={this.props.details} onOpenConnect={this.props.onOpenConnect} />
      );
    }
    return this.props.children;
  }
}
